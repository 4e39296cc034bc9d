#include "dbmerge/Merge.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "datafiles/LetterFiles.h"
#include "datafiles/UpperCase.h"
#include "dbmerge/CurrentDatabase.h"
#include "dbmerge/NewRecords.h"
#include "dos/File.h"
#include "dos/HostPath.h"

namespace dbmerge {
namespace {

using datafiles::NavaidRecord;
using RecordId = CurrentDatabase::RecordId;

bool sameIdNameAndState(const NavaidRecord& a, const NavaidRecord& b) {
    using datafiles::upperCase;
    return upperCase(a.id.view()) == upperCase(b.id.view()) &&
           upperCase(a.name.view()) == upperCase(b.name.view()) &&
           upperCase(a.state.view()) == upperCase(b.state.view());
}

}  // namespace

MergeEnd mergeDatabases(const MergeDirectories& directories, const ChangedLetters& changed,
                        MergeScreens& screens, MergeSummary* summaryOut) {
    MergeSummary local;
    MergeSummary& summary = summaryOut ? *summaryOut : local;
    CurrentDatabase current(directories, changed);
    NewRecords newRecords(directories, changed);
    std::vector<RecordId> sameName, others;
    for (int i = 0; i < kMergeFiles; ++i) {
        char letter = mergeFileCharacter(i);
        std::string newName = letterFileName(directories.incoming, letter);
        if (isDigitFile(letter) && !dos::fileExists(newName)) continue;
        screens.showComparing(letter);
        dos::File newFile = dos::File::openPlain(newName, dos::File::Mode::Read);
        if (!changed[static_cast<size_t>(i)]) {
            ++summary.filesSkipped;
            current.letterDone(letter);
            continue;
        }
        ++summary.filesCompared;
        datafiles::NavaidReader reader(newFile);
        while (const NavaidRecord* next = reader.next()) {
            const uint32_t position = reader.position();
            // The slot of a record some places on that does not stand
            // where it stood, asked for now so that its lookup finds it in
            // the cache.
            if (const NavaidRecord* ahead = reader.peek(8);
                ahead && !current.identicalAt(letter, position + 8, *ahead))
                current.prefetchKey(recordKey(*ahead));
            screens.betweenRecords();
            const NavaidRecord incoming = *next;
            if (current.identicalAt(letter, position, incoming)) {
                ++summary.identical;
                continue;
            }
            const RecordId first = current.firstWithKey(recordKey(incoming));
            bool placed = false;
            for (auto id = first; id != CurrentDatabase::kNone && !placed;
                 id = current.nextWithSameKey(id))
                placed = identicalRecords(current.record(id), incoming);
            if (placed) {
                ++summary.identical;
                continue;
            }
            sameName.clear();
            others.clear();
            for (auto id = first; id != CurrentDatabase::kNone; id = current.nextWithSameKey(id)) {
                const NavaidRecord& candidate = current.record(id);
                if (newRecords.contains(candidate)) continue;
                (sameIdNameAndState(candidate, incoming) ? sameName : others).push_back(id);
            }
            // Left as is beside the pilot's own version of the place (same
            // id, name and state), the new record has had its counterpart:
            // it is neither offered to other places nor appended.
            bool keptOwnVersion = false;
            for (const std::vector<RecordId>* group : {&sameName, &others}) {
                for (RecordId id : *group) {
                    CompareAnswer answer = screens.compareRecords(current.record(id), incoming);
                    if (answer == CompareAnswer::Quit) return MergeEnd::Quit;
                    if (answer == CompareAnswer::LeaveAsIs) {
                        ++summary.leftAsIs;
                        keptOwnVersion = keptOwnVersion || group == &sameName;
                        continue;
                    }
                    current.update(id, incoming, letter);  // changes the chain: look no further
                    ++summary.updated;
                    placed = true;
                    break;
                }
                if (placed || keptOwnVersion) break;
            }
            if (!placed && !keptOwnVersion) {
                current.append(incoming);
                ++summary.appended;
            }
        }
        if (isDigitFile(letter)) current.createMissingFile(letter);
        current.letterDone(letter);
    }
    current.mergeDone();
    return MergeEnd::Finished;
}

std::string summaryText(const MergeSummary& s, MergeEnd end) {
    std::string text;
    if (end == MergeEnd::Quit) text += "DBMERGE stopped by ALT-X.\n";
    text += "DBMERGE: " + std::to_string(s.filesCompared) + " letter files compared, " +
            std::to_string(s.filesSkipped) + " skipped (same date and time)\n";
    text += "records: " + std::to_string(s.identical) + " identical, " + std::to_string(s.updated) +
            " updated, " + std::to_string(s.leftAsIs) + " left as is, " +
            std::to_string(s.appended) + " appended\n";
    return text;
}

}  // namespace dbmerge
