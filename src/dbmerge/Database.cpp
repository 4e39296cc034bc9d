#include "dbmerge/Database.h"

#include <cstring>

#include "datafiles/LetterFiles.h"
#include "datafiles/UpperCase.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace dbmerge {

std::string databaseDirectory(std::string_view typed) {
    std::string dir(typed);
    if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += '\\';
    return dir;
}

std::string letterFileName(std::string_view directory, char c) {
    std::string name(directory);
    name += c;
    name += ".IDX";
    return name;
}

bool holdsLetterFile(std::string_view directory) {
    for (char c = 'A'; c <= 'Z'; ++c)
        if (dos::fileExists(letterFileName(directory, c))) return true;
    return false;
}

ChangedLetters detectChangedLetters(std::string_view currentDirectory,
                                    std::string_view newDirectory) {
    ChangedLetters changed{};
    for (int i = 0; i < kLetters; ++i) {
        char c = static_cast<char>('A' + i);
        dos::File current =
            dos::File::openPlain(letterFileName(currentDirectory, c), dos::File::Mode::Read);
        dos::File incoming =
            dos::File::openPlain(letterFileName(newDirectory, c), dos::File::Mode::Read);
        changed[static_cast<size_t>(i)] = !(current.stamp() == incoming.stamp());
    }
    for (int i = kLetters; i < kMergeFiles; ++i) {
        char c = mergeFileCharacter(i);
        std::string incomingName = letterFileName(newDirectory, c);
        if (!dos::fileExists(incomingName)) continue;
        std::string currentName = letterFileName(currentDirectory, c);
        changed[static_cast<size_t>(i)] =
            !dos::fileExists(currentName) ||
            !(dos::fileStamp(currentName) == dos::fileStamp(incomingName));
    }
    return changed;
}

// The id and the state in upper case (as datafiles::upperCase: a to z),
// packed without making the joined text.
uint64_t recordKey(const datafiles::NavaidRecord& record) {
    const std::string_view parts[] = {record.id.view(), record.state.view()};
    uint64_t packed = static_cast<uint64_t>(parts[0].size() + parts[1].size()) << 40;
    unsigned shift = 0;
    for (std::string_view part : parts)
        for (char c : part) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            packed |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << shift;
            shift += 8;
        }
    return packed;
}

bool identicalRecords(const datafiles::NavaidRecord& a, const datafiles::NavaidRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::optional<char> firstCharacterOfId(const datafiles::NavaidRecord& record) {
    if (record.id.length == 0) return std::nullopt;
    return record.id.chars[0];
}

std::string targetFileName(std::string_view directory, const datafiles::NavaidRecord& record) {
    std::optional<char> c = firstCharacterOfId(record);
    if (!c)
        dos::runtimeError(dos::kPathNotFound, "append to", std::string(directory) + ".IDX",
                          "the record's id is empty");
    std::string name = letterFileName(directory, *c);
    if (!datafiles::isLetterFileCharacter(*c))
        dos::runtimeError(dos::kPathNotFound, "append to", name,
                          "the record's id cannot name a letter file");
    return name;
}

}  // namespace dbmerge
