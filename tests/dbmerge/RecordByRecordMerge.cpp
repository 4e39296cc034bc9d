#include "RecordByRecordMerge.h"

#include <map>
#include <vector>

#include "datafiles/LetterFiles.h"
#include "datafiles/UpperCase.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/Stamp.h"

namespace dbmerge::reference {
namespace {

using datafiles::kNavaidRecordSize;
using datafiles::NavaidRecord;
using dos::File;

// The stamps that files get when their letters are done: a file written with
// a stamp keeps it due until the letter of its character is done, and a
// later write without one drops it.
struct DueStamp {
    std::string name;
    dos::Stamp stamp;
    int order;
};
std::map<std::string, DueStamp>& dueStamps() {
    static std::map<std::string, DueStamp> due;
    return due;
}
int orderOf(char c) {
    for (int i = 0; i < kMergeFiles; ++i)
        if (mergeFileCharacter(i) == c || (i < kLetters && mergeFileCharacter(i) == c - 'a' + 'A'))
            return i;
    return kMergeFiles;
}
void stampWhenDone(const std::string& name, char c, dos::Stamp stamp) {
    dueStamps()[dos::hostPath(name)] = {name, stamp, orderOf(c)};
}
void setDueStamps(int upTo) {
    for (auto it = dueStamps().begin(); it != dueStamps().end();) {
        if (it->second.order > upTo) {
            ++it;
            continue;
        }
        dos::setFileStamp(it->second.name, it->second.stamp);
        it = dueStamps().erase(it);
    }
}

bool isSearched(const ChangedLetters& changed, const std::string& currentDirectory,
                const std::string& name) {
    for (int i = 0; i < kMergeFiles; ++i)
        if (changed[static_cast<size_t>(i)] &&
            dos::hostPath(letterFileName(currentDirectory, mergeFileCharacter(i))) ==
                dos::hostPath(name))
            return true;
    return false;
}

// A current file to write to: a searched digit file that only the new
// database has is made; any other missing file stops the program.
File openCurrent(const ChangedLetters& changed, const std::string& currentDirectory,
                 const std::string& name) {
    if (!dos::fileExists(name) && isSearched(changed, currentDirectory, name))
        return File::openOrCreate(name);
    return File::open(name);
}

// The records of the changed new files, read once.
std::vector<NavaidRecord> changedNewRecords(const MergeDirectories& d,
                                            const ChangedLetters& changed) {
    std::vector<NavaidRecord> records;
    for (int i = 0; i < kMergeFiles; ++i) {
        if (!changed[static_cast<size_t>(i)]) continue;
        File f = File::open(letterFileName(d.incoming, mergeFileCharacter(i)), File::Mode::Read);
        for (uint32_t pos = 0; pos < datafiles::recordCount(f); ++pos)
            records.push_back(datafiles::readRecord(f, pos));
    }
    return records;
}

// Whether a record of a changed new file is identical to this one.
bool takenByNewRecord(const std::vector<NavaidRecord>& newRecords, const NavaidRecord& c) {
    for (const NavaidRecord& r : newRecords)
        if (identicalRecords(r, c)) return true;
    return false;
}

bool sameIdNameAndState(const NavaidRecord& a, const NavaidRecord& b) {
    using datafiles::upperCase;
    return upperCase(a.id.str()) == upperCase(b.id.str()) &&
           upperCase(a.name.str()) == upperCase(b.name.str()) &&
           upperCase(a.state.str()) == upperCase(b.state.str());
}

// Step 4: after the last record of the current file of the first character.
void appendRecord(const MergeDirectories& d, const ChangedLetters& changed, const NavaidRecord& r,
                  BranchCounts& counts) {
    std::string target = targetFileName(d.current, r);
    File file = openCurrent(changed, d.current, target);
    dos::Stamp stamp = dos::fileStamp(letterFileName(d.incoming, *firstCharacterOfId(r)));
    file.seek(uint64_t{datafiles::recordCount(file)} * kNavaidRecordSize);
    file.write(&r, sizeof r);
    stampWhenDone(target, *firstCharacterOfId(r), stamp);
    ++(isSearched(changed, d.current, target) ? counts.appendedToSearched
                                              : counts.appendedElsewhere);
}

void update(const MergeDirectories& d, const ChangedLetters& changed, char m, uint32_t position,
            const NavaidRecord& r, char newLetter, BranchCounts& counts) {
    std::string currentName = letterFileName(d.current, m);
    std::optional<char> first = firstCharacterOfId(r);
    if (first && *first == m) {
        File file = File::open(currentName);
        file.seek(uint64_t{position} * kNavaidRecordSize);
        file.write(&r, sizeof r);
        stampWhenDone(currentName, m, dos::fileStamp(letterFileName(d.incoming, newLetter)));
        ++counts.inPlace;
        return;
    }
    std::string target = targetFileName(d.current, r);
    { File check = openCurrent(changed, d.current, target); }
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
        stampWhenDone(currentName, m, dos::fileStamp(letterFileName(d.incoming, newLetter)));
    }
    {
        File file = File::open(target);
        file.seek(uint64_t{datafiles::recordCount(file)} * kNavaidRecordSize);
        file.write(&r, sizeof r);
        dueStamps().erase(dos::hostPath(target));
    }
    stampWhenDone(currentName, m, targetStamp);
}

enum class Search { Identical, SameName, Others };

}  // namespace

MergeEnd recordByRecordMerge(const MergeDirectories& d, const ChangedLetters& changed,
                             MergeScreens& screens, BranchCounts* countsOut) {
    BranchCounts local;
    BranchCounts& counts = countsOut ? *countsOut : local;
    const std::vector<NavaidRecord> newRecords = changedNewRecords(d, changed);
    dueStamps().clear();
    for (int l = 0; l < kMergeFiles; ++l) {
        char letter = mergeFileCharacter(l);
        std::string newName = letterFileName(d.incoming, letter);
        if (isDigitFile(letter) && !dos::fileExists(newName)) continue;
        screens.showComparing(letter);
        File newFile = File::open(newName, File::Mode::Read);
        bool merging = changed[static_cast<size_t>(l)];
        for (uint32_t i = 0; merging && i < datafiles::recordCount(newFile); ++i) {
            NavaidRecord r = datafiles::readRecord(newFile, i);
            uint64_t key = recordKey(r);
            bool placed = false;
            bool keptOwnVersion = false;  // left as is beside a record of its id, name and state
            for (Search search : {Search::Identical, Search::SameName, Search::Others}) {
                for (int m = 0; m < kMergeFiles && !placed; ++m) {
                    char mLetter = mergeFileCharacter(m);
                    std::string currentName = letterFileName(d.current, mLetter);
                    if (!changed[static_cast<size_t>(m)] || !dos::fileExists(currentName)) continue;
                    File current = File::open(currentName, File::Mode::Read);
                    for (uint32_t pos = 0; !placed && pos < datafiles::recordCount(current);
                         ++pos) {
                        NavaidRecord c = datafiles::readRecord(current, pos);
                        if (recordKey(c) != key) continue;
                        if (search == Search::Identical) {
                            if (identicalRecords(c, r)) {
                                ++counts.identical;
                                placed = true;
                            }
                            continue;
                        }
                        if (sameIdNameAndState(c, r) != (search == Search::SameName)) continue;
                        if (takenByNewRecord(newRecords, c)) {
                            ++counts.skippedTaken;
                            continue;
                        }
                        ++counts.shown;
                        if (search == Search::Others) ++counts.shownOthers;
                        CompareAnswer answer = screens.compareRecords(c, r);
                        if (answer == CompareAnswer::Quit) return MergeEnd::Quit;
                        if (answer == CompareAnswer::Update) {
                            current.close();
                            update(d, changed, mLetter, pos, r, letter, counts);
                            placed = true;
                        } else if (search == Search::SameName) {
                            keptOwnVersion = true;
                        }
                    }
                }
                if (placed || keptOwnVersion) break;
            }
            if (keptOwnVersion) ++counts.keptOwnVersion;
            if (!placed && !keptOwnVersion) appendRecord(d, changed, r, counts);
        }
        std::string currentName = letterFileName(d.current, letter);
        if (isDigitFile(letter) && merging && !dos::fileExists(currentName)) {
            File made = File::openOrCreate(currentName);
            stampWhenDone(currentName, letter, dos::fileStamp(newName));
            ++counts.digitFileMade;
        }
        setDueStamps(l);
    }
    setDueStamps(kMergeFiles);
    return MergeEnd::Finished;
}

}  // namespace dbmerge::reference
