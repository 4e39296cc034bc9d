#pragma once
// The two databases that DBMERGE works on: directories of letter files, as
// the user types them. A record of the new database is matched to the
// current one by its key, the id and the state in upper case joined with no
// separator (so id "AB" with state "CD" has the key of id "ABC" with state
// "D").

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datafiles/NavaidRecord.h"

namespace dbmerge {

constexpr int kLetters = 26;  // A to Z
// The files that take part in a merge: the letters A to Z, then the digits
// 0 to 9 (identifiers that begin with a digit).
constexpr int kMergeFiles = kLetters + 10;
constexpr char mergeFileCharacter(int index) {
    return static_cast<char>(index < kLetters ? 'A' + index : '0' + (index - kLetters));
}
constexpr bool isDigitFile(char c) {
    return c >= '0' && c <= '9';
}

// The directory text as typed, with a backslash added when it does not end
// in a separator; an empty entry becomes "\", the root directory.
std::string databaseDirectory(std::string_view typed);

// directory + c + ".IDX".
std::string letterFileName(std::string_view directory, char c);

// True when a letter file of any letter A to Z exists in the directory.
bool holdsLetterFile(std::string_view directory);

// The letter files, by index of mergeFileCharacter, whose files in the two
// databases carry different packed DOS date and time stamps. Both databases
// must hold all 26 letter files A to Z; a missing one stops the program with
// a run-time error naming it. A digit file takes part when the new database
// has it, and counts as changed when the current one has not.
using ChangedLetters = std::array<bool, kMergeFiles>;
ChangedLetters detectChangedLetters(std::string_view currentDirectory,
                                    std::string_view newDirectory);

// The key of a record as a number: up to five characters and their count.
uint64_t recordKey(const datafiles::NavaidRecord& record);

// Identical means all 517 bytes, the bytes behind the text lengths included.
bool identicalRecords(const datafiles::NavaidRecord& a, const datafiles::NavaidRecord& b);

// The first character of the id as stored, which names the record's letter
// file; nothing for an empty id.
std::optional<char> firstCharacterOfId(const datafiles::NavaidRecord& record);

// The letter file in `directory` that a record goes to: the directory, the
// first character of its id and ".IDX". An id that is empty or cannot name a
// letter file (datafiles::isLetterFileCharacter) stops the program with a
// run-time error, as a missing file does.
std::string targetFileName(std::string_view directory, const datafiles::NavaidRecord& record);

}  // namespace dbmerge
