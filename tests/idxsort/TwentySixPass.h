#pragma once
// The re-sort in its first form, kept as the reference the one-pass re-sort
// must match byte for byte: for each target letter, every letter file is read
// again, one record at a time. Records without a letter of their own stay in
// their file at their place. Pass 2 erases each letter file and renames the
// rebuilt file to its name.

#include <cstdio>

namespace idxsort_reference {

void resortInTwentySixPasses(std::FILE* progress);

}  // namespace idxsort_reference
