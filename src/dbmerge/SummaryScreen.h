#pragma once
// DBMERGE's last screen: what the merge did (letter files compared and
// skipped; records identical, updated, left as is, appended), standing until
// a key or a click, since in a window nothing sees standard output. The
// same lines are printed once the screen is given back, however the wait
// ends (a key, a script used up, Ctrl+C, the window closed).

#include "dbmerge/Merge.h"
#include "textkit/Kit.h"

namespace dbmerge {

[[noreturn]] void endWithSummary(textkit::Kit& kit, const MergeSummary& summary, MergeEnd end);

}  // namespace dbmerge
