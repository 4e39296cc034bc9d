#pragma once
// IDXSORT: moves every record of the letter files (current directory) into
// the letter file of its identifier's first character: a letter, taken in
// upper case, or a digit.
//
// The files read are A.IDX to Z.IDX, which must all exist, then those of
// 0.IDX to 9.IDX that exist. One pass: each is read once, in that order and
// in file order within each, and every record is appended as it is read to
// the rebuilt file ("A.IDT" ... "Z.IDT", "0.IDT" ... "9.IDT") of its
// character; a digit's rebuilt file is made when a record needs it or its
// letter file exists. Each rebuilt file so holds its records in the order of
// the source files and, within one source, in file order.
//
// A record whose id begins with neither a letter nor a digit (empty, a
// sign) stays in the file it stands in, at its place among that file's own
// records.
//
// The letter files are replaced only once every rebuilt file is on disk, as
// one commit (datafiles/DatabaseCommit.h): a crash at any moment leaves the
// database wholly old or wholly new. A missing letter file A to Z is found
// before anything is written and ends the run with a run-time error naming
// it; a failed write (a full disk, a file-size limit) ends it with the
// rebuilt files removed and the database as it was.

#include <cstdio>
#include <optional>
#include <string>

#include "datafiles/NavaidRecord.h"

namespace idxsort {

// The file character of a record: the first character of its id, a letter
// in upper case or a digit; nothing for anything else.
std::optional<char> sortingCharacter(const datafiles::NavaidRecord& record);

// "A.IDX" and "A.IDT" for a letter or digit.
std::string letterFileName(char c);
std::string rebuiltFileName(char c);

// The whole run. Each source file's character is written to `progress`,
// with a line break, as the file is read.
void resortDatabase(std::FILE* progress);

}  // namespace idxsort
