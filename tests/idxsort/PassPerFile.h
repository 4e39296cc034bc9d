#pragma once
// The re-sort in its first form, kept as the reference the one-pass re-sort
// must match byte for byte: for each target file (the letters A to Z, then
// each digit whose file exists or that a record needs), every source file
// (A to Z, then the digit files that exist) is read again, one record at a
// time. Records without a letter or digit of their own stay in their file
// at their place. Then each letter file is erased and the rebuilt file
// renamed to its name.

#include <cstdio>

namespace idxsort_reference {

void resortWithPassPerFile(std::FILE* progress);

}  // namespace idxsort_reference
