// idxsort26: the re-sort in its 26-pass form, for comparison runs.

#include <cstdio>

#include "TwentySixPass.h"

int main() {
    idxsort_reference::resortInTwentySixPasses(stdout);
    return 0;
}
