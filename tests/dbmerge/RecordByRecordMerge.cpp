#include "RecordByRecordMerge.h"

#include "datafiles/LetterFiles.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/Stamp.h"

namespace dbmerge::reference {
namespace {

using datafiles::kNavaidRecordSize;
using datafiles::NavaidRecord;
using dos::File;

bool isSearched(const ChangedLetters& changed, const std::string& currentDirectory,
                const std::string& name) {
    for (int i = 0; i < kLetters; ++i)
        if (changed[static_cast<size_t>(i)] &&
            dos::hostPath(letterFileName(currentDirectory, static_cast<char>('A' + i))) ==
                dos::hostPath(name))
            return true;
    return false;
}

// Step 4: after the last record of the current file of the first character.
void appendRecord(const MergeDirectories& d, const ChangedLetters& changed, const NavaidRecord& r,
                  BranchCounts& counts) {
    std::string target = targetFileName(d.current, r);
    File file = File::open(target);
    dos::Stamp stamp = dos::fileStamp(letterFileName(d.incoming, *firstCharacterOfId(r)));
    file.seek(uint64_t{datafiles::recordCount(file)} * kNavaidRecordSize);
    file.write(&r, sizeof r);
    file.setStamp(stamp);
    ++(isSearched(changed, d.current, target) ? counts.appendedToSearched
                                              : counts.appendedElsewhere);
}

void update(const MergeDirectories& d, char m, uint32_t position, const NavaidRecord& r,
            char newLetter, BranchCounts& counts) {
    std::string currentName = letterFileName(d.current, m);
    std::optional<char> first = firstCharacterOfId(r);
    if (first && *first == m) {
        File file = File::open(currentName);
        file.seek(uint64_t{position} * kNavaidRecordSize);
        file.write(&r, sizeof r);
        file.setStamp(dos::fileStamp(letterFileName(d.incoming, newLetter)));
        ++counts.inPlace;
        return;
    }
    std::string target = targetFileName(d.current, r);
    { File check = File::open(target); }
    dos::Stamp targetStamp = dos::fileStamp(letterFileName(d.incoming, *first));
    ++(dos::hostPath(target) == dos::hostPath(currentName) ? counts.movedWithinFile
                                                           : counts.movedToOtherFile);
    {
        File file = File::open(currentName);
        uint32_t n = datafiles::recordCount(file);
        for (uint32_t i = position; i + 1 < n; ++i) {
            NavaidRecord later = datafiles::readRecord(file, i + 1);
            file.seek(uint64_t{i} * kNavaidRecordSize);
            file.write(&later, sizeof later);
        }
        file.seek(uint64_t{n - 1} * kNavaidRecordSize);
        file.truncate();
        file.setStamp(dos::fileStamp(letterFileName(d.incoming, newLetter)));
    }
    {
        File file = File::open(target);
        file.seek(uint64_t{datafiles::recordCount(file)} * kNavaidRecordSize);
        file.write(&r, sizeof r);
    }
    File file = File::open(currentName);
    file.setStamp(targetStamp);
}

}  // namespace

MergeEnd recordByRecordMerge(const MergeDirectories& d, const ChangedLetters& changed,
                             MergeScreens& screens, BranchCounts* countsOut) {
    BranchCounts local;
    BranchCounts& counts = countsOut ? *countsOut : local;
    for (int l = 0; l < kLetters; ++l) {
        char letter = static_cast<char>('A' + l);
        screens.showComparing(letter);
        File newFile = File::open(letterFileName(d.incoming, letter), File::Mode::Read);
        if (!changed[static_cast<size_t>(l)] || datafiles::recordCount(newFile) == 0) continue;
        for (uint32_t i = 0; i < datafiles::recordCount(newFile); ++i) {
            NavaidRecord r = datafiles::readRecord(newFile, i);
            uint64_t key = recordKey(r);
            bool stillUnplaced = true;
            bool searching = true;
            for (int m = 0; m < kLetters && searching; ++m) {
                if (!changed[static_cast<size_t>(m)]) continue;
                char mLetter = static_cast<char>('A' + m);
                File current = File::open(letterFileName(d.current, mLetter), File::Mode::Read);
                for (uint32_t pos = 0; searching && pos < datafiles::recordCount(current); ++pos) {
                    bool leftAsIs = false;
                    NavaidRecord c = datafiles::readRecord(current, pos);
                    if (recordKey(c) != key) continue;
                    if (identicalRecords(c, r)) {
                        ++counts.identical;
                    } else {
                        ++counts.shown;
                        CompareAnswer answer = screens.compareRecords(c, r);
                        if (answer == CompareAnswer::Quit) return MergeEnd::Quit;
                        if (answer == CompareAnswer::Update)
                            update(d, mLetter, pos, r, letter, counts);
                        else
                            leftAsIs = true;
                    }
                    if (!leftAsIs) {
                        stillUnplaced = false;
                        searching = false;
                    }
                }
            }
            if (stillUnplaced) appendRecord(d, changed, r, counts);
        }
    }
    return MergeEnd::Finished;
}

}  // namespace dbmerge::reference
