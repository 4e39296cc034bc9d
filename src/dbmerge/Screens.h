#pragma once
// The screens of DBMERGE on the text toolkit: the start screen with its
// directory form, the "not found!" messages, the "Comparing" box, and the
// compare screen with its frequencies and runways windows.

#include <optional>
#include <string>
#include <string_view>

#include "datafiles/NavaidRecord.h"
#include "dbmerge/Merge.h"
#include "textkit/Form.h"
#include "textkit/Kit.h"

namespace dbmerge {

// Results of the forms.
constexpr int kContinueResult = 3;
constexpr int kAbortResult = 4;
constexpr int kStartQuitResult = 10;
constexpr int kUpdateResult = 3;
constexpr int kLeaveAsIsResult = 4;
constexpr int kCompareQuitResult = 9;
constexpr int kFrequenciesResult = 10;
constexpr int kRunwaysResult = 11;

// The start screen; the two directories as typed after Continue or F10,
// nothing after Abort, Esc or ALT-X.
struct TypedDirectories {
    std::string current;
    std::string incoming;
};
std::optional<TypedDirectories> runStartScreen(textkit::Kit& kit, textkit::Form& form);

// Clears the screen and shows the message; it stays until a key or a click,
// and is written again once the terminal is given back, as the DOS screen
// kept it after the program ended.
[[noreturn]] void endWithMessage(textkit::Kit& kit, std::string_view message);

void showComparing(textkit::Kit& kit, char letter);

// The compare screen: both records side by side; returns the answer after
// Update (or F10), Leave As Is (or Esc) or ALT-X.
CompareAnswer showCompareScreen(textkit::Kit& kit, textkit::Form& form,
                                const datafiles::NavaidRecord& current,
                                const datafiles::NavaidRecord& incoming);
void showFrequencies(textkit::Kit& kit, const datafiles::NavaidRecord& current,
                     const datafiles::NavaidRecord& incoming);
void showRunways(textkit::Kit& kit, const datafiles::NavaidRecord& current,
                 const datafiles::NavaidRecord& incoming);

// The merge's screens on the text toolkit.
class TextMergeScreens : public MergeScreens {
  public:
    TextMergeScreens(textkit::Kit& kit, textkit::Form& form) : kit_(kit), form_(form) {}
    void showComparing(char letter) override { dbmerge::showComparing(kit_, letter); }
    CompareAnswer compareRecords(const datafiles::NavaidRecord& current,
                                 const datafiles::NavaidRecord& incoming) override {
        return showCompareScreen(kit_, form_, current, incoming);
    }
    void betweenRecords() override { kit_.pollInterrupt(); }

  private:
    textkit::Kit& kit_;
    textkit::Form& form_;
};

}  // namespace dbmerge
