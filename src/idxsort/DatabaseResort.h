#pragma once
// IDXSORT: moves every record of the letter files A to Z (current directory)
// into the letter file of its identifier's first letter, taken in upper case.
//
// One pass: each letter file is read once, in the order A to Z and in file
// order within each, and every record is appended as it is read to the
// rebuilt file ("A.IDT" ... "Z.IDT") of its sorting letter; the 26 rebuilt
// files are open together. Each rebuilt file so holds its records in the order
// of the source letters and, within one source, in file order.
//
// A record whose id does not begin with a letter (empty, a digit, a sign) has
// no letter of its own; it stays in the file it stands in, at its place among
// that file's own records.
//
// The letter files are replaced only once all 26 rebuilt files are on disk,
// each renamed over its letter file, so there is no moment at which a letter
// file is missing. All 26 letter files must exist: a missing one is found
// before anything is written, and ends the run with a run-time error naming
// it. Letter files of other characters (digits) are neither read nor changed.

#include <cstdio>
#include <optional>
#include <string>

#include "datafiles/NavaidRecord.h"

namespace idxsort {

// The sorting letter of a record: the first character of its id in upper
// case, or nothing when that is not a letter.
std::optional<char> sortingLetter(const datafiles::NavaidRecord& record);

// "A.IDX" and "A.IDT" for a letter.
std::string letterFileName(char letter);
std::string rebuiltFileName(char letter);

// The whole run. Each source letter is written to `progress`, with a line
// break, as its file is read.
void resortDatabase(std::FILE* progress);

}  // namespace idxsort
