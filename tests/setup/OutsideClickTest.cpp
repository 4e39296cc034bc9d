// A click outside the setup dialog or the aircraft editor shows the
// dialog-active notice and leaves the dialog open. Both confine the pointer
// to themselves, so a person's click cannot get outside; here the pointer
// is let go on purpose.

#include <gtest/gtest.h>

#include <string>

#include "editors/AircraftEditor.h"
#include "kit/Events.h"
#include "kit/Testing.h"
#include "setup/SetupDialog.h"

namespace {

struct Case {
    const char* name;
    void (*open)();
    const char* stillThere;
};

TEST(OutsideClick, ShowsTheDialogActiveNoticeAndTheDialogStays) {
    const Case cases[] = {
        {"setup", setup::openSetupDialog, "Flight Simulator(tm) Data Only"},
        {"aircraft editor", editors::openAircraftEditorForAdding, "CRUISE IAS"},
    };
    for (const Case& c : cases) {
        kit::testing::StartHeadless();
        c.open();
        kit::FreeMouse();
        kit::testing::QueueClick(2, 2);
        kit::testing::RunQueued();
        const std::string dump = kit::testing::Dump();
        EXPECT_NE(dump.find("\"Dialog Active, please finish.\""), std::string::npos) << c.name;
        EXPECT_NE(dump.find(c.stillThere), std::string::npos) << c.name;
        // Esc closes the notice, and Esc again the dialog.
        kit::testing::QueueKey("Esc");
        kit::testing::QueueKey("Esc");
        kit::testing::RunQueued();
        EXPECT_EQ(kit::testing::Dump().find(c.stillThere), std::string::npos) << c.name;
    }
}

}  // namespace
