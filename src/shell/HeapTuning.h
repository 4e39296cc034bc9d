#pragma once
// How the shell's heap gives memory back to the system.

namespace shell {

// Freed heap memory is kept for reuse, up to 32 MB, instead of going back
// to the system as soon as the top of the heap is free. A list of a world
// database is 39,000 small allocations of some 6 MB; shown, dropped and
// shown again, its pages would be returned and faulted in anew each time,
// which costs more than building the list. Called once at start-up (and by
// the benchmarks that measure what the program does).
void keepFreedHeapForReuse();

}  // namespace shell
