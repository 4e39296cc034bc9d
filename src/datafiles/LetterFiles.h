#pragma once
// The navaid database: up to 26 letter files, dataPath + letter + ".IDX",
// each a plain run of 517-byte records with no header. A record belongs in
// the file of the first character of its id, taken as stored. Positions
// count from 0 here; dialogs and lists count from 1.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dos/File.h"

namespace datafiles {

// True when any of N, S, T or M.IDX is found under dataPath (probed in that
// order; other letters are not looked at).
bool databasePresent();

// dataPath + c + ".IDX", with no separator added.
std::string letterFilePath(char c);

// Whether c can name a letter file at all: a printable character that is not
// a path separator. An id that begins with anything else (or is empty) has no
// letter file; lookups find nothing for it and nothing is written under it.
bool isLetterFileCharacter(char c);
// The letter file character of an id, or nothing (see above).
std::optional<char> letterOfId(std::string_view id);

// Opens the letter file of c for reading, creating it empty first when it is
// missing, so a scan over the alphabet leaves all 26 files in place.
// c must pass isLetterFileCharacter.
dos::File openForScan(char c);
// Opens the letter file of c for reading and writing (created when missing):
// the navaid editor keeps it open from loading a record until it saves.
dos::File openForEdit(char c);

// Whole records only: a partial record at the end of a torn file is ignored.
uint32_t recordCount(const dos::File& file);
NavaidRecord readRecord(dos::File& file, uint32_t position);

// Reads a letter file in large blocks, one record at a time to the caller.
// The count is fixed when the reader is made; a partial tail is never read.
class NavaidReader {
  public:
    explicit NavaidReader(dos::File& file);
    ~NavaidReader();
    NavaidReader(const NavaidReader&) = delete;
    NavaidReader& operator=(const NavaidReader&) = delete;
    // The next record, or nullptr at the end. The pointer is valid until the
    // next call.
    const NavaidRecord* next();
    // The record `ahead` places after the one last returned when it has
    // been read already (it is in the same block), else nullptr; nothing is
    // read. The pointer is valid until the next call of next().
    const NavaidRecord* peek(size_t ahead) const {
        size_t at = inBlock_ + ahead - 1;
        return at < filled_
                   ? reinterpret_cast<const NavaidRecord*>(block_ + at * sizeof(NavaidRecord))
                   : nullptr;
    }
    // Position of the record last returned.
    uint32_t position() const { return next_ - 1; }
    uint32_t count() const { return count_; }

  private:
    bool refill();
    static constexpr size_t kBlockRecords = 256;
    dos::File& file_;
    uint32_t count_;
    uint32_t next_ = 0;
    unsigned char* block_;  // kBlockRecords records, reused from reader to reader
    size_t inBlock_ = 0;
    size_t filled_ = 0;
};

using NavaidVisitor =
    std::function<void(char letter, uint32_t position, const NavaidRecord& record)>;

// Every record of the letter file of c, in file order (the file is created
// empty when missing). Nothing for a character with no letter file.
void scanLetter(char c, const NavaidVisitor& visit);
// The letter files A to Z in that order, every record of each in file order.
// Files of other characters (digits, lower case) are not visited.
void scanAll(const NavaidVisitor& visit);

// The letter files A to Z as scanAll sees them (one database, a missing file
// created empty), read on a few threads at once. Each letter's records come
// to `visit` in runs, in file order and all on one thread (a letter with no
// record gives none); the letters come in any order and at once, so `visit`
// keeps each letter's findings apart and the caller joins them in letter
// order. Returns when every letter is done; an exception thrown by `visit`
// is thrown again here.
using LetterVisitor = std::function<void(char letter, std::span<const NavaidRecord> records)>;
void scanAllConcurrently(const LetterVisitor& visit);

// The first record, in the letter file of the text's first character, whose
// list text equals the given one in upper case. The list text is matched
// whole, so records with short ids or states are found as well. When found,
// the record is copied to *found if given.
std::optional<uint32_t> findByListText(std::string_view text, NavaidRecord* found = nullptr);
// The first record whose candidate key (id + name + state) equals the key
// exactly, in the letter file of the key's first character.
std::optional<uint32_t> findByCandidateKey(std::string_view key, NavaidRecord* found = nullptr);
// The first record whose id + name equals the key in upper case, in the
// letter file of the key's first character.
std::optional<uint32_t> findForEdit(std::string_view idAndNameKey, NavaidRecord* found = nullptr);
// The same in a letter file already open (the editor's).
std::optional<uint32_t> findForEdit(dos::File& file, std::string_view idAndNameKey,
                                    NavaidRecord* found = nullptr);

// Writes the record after the last whole record of the letter file of the
// first character of its id (created when missing); a torn tail is
// overwritten. Returns the new record's position, or nothing when the id has
// no letter file (nothing is written then).
std::optional<uint32_t> appendRecord(const NavaidRecord& record);

// Overwrites the record at a position in place. The letter file stays the
// given one even when the record's id now begins with another character.
// The position must hold a record.
void replaceRecord(char letter, uint32_t position, const NavaidRecord& record);
void replaceRecord(dos::File& file, uint32_t position, const NavaidRecord& record);

// Removes the first record of the letter file of the record's id whose
// id + name equals the record's exactly; the later records move down one
// place. The shortened file is written beside the old one and renamed over
// it. An emptied file stays, with length 0. False when nothing matched (the
// file is then left alone, and a missing file is not created).
bool deleteRecord(const NavaidRecord& record);
// Removes the record at that position of the letter file of `letter` in the
// same way. False when the file has no record there.
bool deleteRecordAt(char letter, uint32_t position);

}  // namespace datafiles
