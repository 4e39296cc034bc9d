#pragma once
// The files 0.IDX to 9.IDX: the places whose identifiers begin with a digit
// (a US field "1B9", a cut local identifier "0NY"), which dbimport writes
// and IDXSORT and DBMERGE keep beside the letters A to Z. A database made
// before them has none, and a scan does not make them: a digit file takes
// part where it is.

#include "datafiles/LetterFiles.h"

namespace datafiles {

// Whether the digit file of c ('0' to '9') is under dataPath.
bool digitFileExists(char c);

// The letter files A to Z (scanAll), then the digit files 0 to 9 that are
// there, each in file order: the order in which IDXSORT and DBMERGE take
// them.
void scanAllWithDigits(const NavaidVisitor& visit);

}  // namespace datafiles
