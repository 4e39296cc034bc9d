#include "dbmerge/SummaryScreen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dbmerge/ScreenColours.h"

namespace dbmerge {

namespace {

constexpr textkit::Rect kBox{7, 7, 73, 18};
constexpr int kLabelColumn = 14;
constexpr int kValueEnd = 66;  // the numbers stand right-aligned up to this column

// The lines for standard output, while they are still to be printed.
std::string& unprinted() {
    static std::string text;
    return text;
}

void printSummary() {
    std::fputs(unprinted().c_str(), stdout);
    unprinted().clear();
    std::fflush(stdout);
}

}  // namespace

void endWithSummary(textkit::Kit& kit, const MergeSummary& summary, MergeEnd end) {
    unprinted() = summaryText(summary, end);
    // The kit ends the program itself when the input runs out or a signal
    // comes, and gives the screen back before the exit handlers run.
    std::atexit(printSummary);

    textkit::Screen& screen = kit.screen();
    screen.clear();
    screen.fill(kFillCharacter, kFillAttribute);
    screen.box(kBox, kRedBorder, kRedTitle, kRedBody, textkit::kDoubleLine, " DBMERGE ");
    screen.writeCentred(9, kRedValue,
                        end == MergeEnd::Quit ? "DBMERGE stopped by ALT-X." : "The merge is done.");
    const std::pair<const char*, long> rows[] = {
        {"Letter files compared", summary.filesCompared},
        {"Letter files skipped (same date and time)", summary.filesSkipped},
        {"Records identical", summary.identical},
        {"Records updated", summary.updated},
        {"Records left as is", summary.leftAsIs},
        {"Records appended", summary.appended},
    };
    int row = 11;
    for (const auto& [label, value] : rows) {
        const std::string number = std::to_string(value);
        screen.writeAt(kLabelColumn, row, kRedLabel, label);
        screen.writeAt(kValueEnd + 1 - static_cast<int>(number.size()), row, kRedValue, number);
        ++row;
    }
    screen.writeCentred(kBox.y2, kRedTitle, " Press any key to end DBMERGE ");
    for (;;) {
        textkit::InputEvent e = kit.nextEvent();
        if (e.type == textkit::InputEvent::Type::Key ||
            e.type == textkit::InputEvent::Type::MouseUp)
            break;
    }
    kit.screen().clear();
    kit.present();
    kit.display().restore();
    printSummary();
    kit.end(0);
}

}  // namespace dbmerge
