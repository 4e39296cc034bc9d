#include "dbimport/Catalogue.h"

namespace dbimport {

void LineReport::bad(uint64_t lineNumber, std::string_view why) {
    ++badLines_;
    if (badLines_ <= kPrintedPerFile) {
        print_(fileName_ + ":" + std::to_string(lineNumber) + ": " + std::string(why) +
               ", line skipped");
    } else if (badLines_ == kPrintedPerFile + 1) {
        print_(fileName_ + ": further malformed lines are counted, not shown");
    }
}

}  // namespace dbimport
