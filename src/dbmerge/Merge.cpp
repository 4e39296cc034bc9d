#include "dbmerge/Merge.h"

#include "datafiles/LetterFiles.h"
#include "dbmerge/CurrentDatabase.h"
#include "dos/File.h"

namespace dbmerge {

using datafiles::NavaidRecord;

MergeEnd mergeDatabases(const MergeDirectories& directories, const ChangedLetters& changed,
                        MergeScreens& screens) {
    CurrentDatabase current(directories, changed);
    for (int i = 0; i < kLetters; ++i) {
        char letter = static_cast<char>('A' + i);
        screens.showComparing(letter);
        dos::File newFile =
            dos::File::open(letterFileName(directories.incoming, letter), dos::File::Mode::Read);
        if (!changed[static_cast<size_t>(i)]) continue;
        datafiles::NavaidReader reader(newFile);
        while (const NavaidRecord* next = reader.next()) {
            screens.betweenRecords();
            const NavaidRecord incoming = *next;
            bool placed = false;
            for (auto id = current.firstWithKey(recordKey(incoming)); id != CurrentDatabase::kNone;
                 id = current.nextWithSameKey(id)) {
                if (identicalRecords(current.record(id), incoming)) {
                    placed = true;
                    break;
                }
                CompareAnswer answer = screens.compareRecords(current.record(id), incoming);
                if (answer == CompareAnswer::Quit) return MergeEnd::Quit;
                if (answer == CompareAnswer::Update) {
                    current.update(id, incoming, letter);  // changes the chain: look no further
                    placed = true;
                    break;
                }
            }
            if (!placed) current.append(incoming);
        }
    }
    return MergeEnd::Finished;
}

}  // namespace dbmerge
