// IDXSORT: run from the database directory; takes no arguments.

#include <cstdio>

#include "idxsort/DatabaseResort.h"

int main() {
    idxsort::resortDatabase(stdout);
    return 0;
}
