// idxsort_passes: the re-sort in its first form (one pass over the database
// for each target file), for comparison runs.

#include <cstdio>

#include "PassPerFile.h"

int main() {
    idxsort_reference::resortWithPassPerFile(stdout);
    return 0;
}
