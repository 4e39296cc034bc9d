// What the controls' own actions and the dialog's Esc action answer to,
// driven by queued input on the headless screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "widgets/Dialog.h"
#include "widgets/PushButton.h"
#include "widgets/TextField.h"

namespace {

using namespace widgets;
namespace kt = kit::testing;

// A field, a button that only notes its actions, and one that closes the
// dialog from its action. Every action and HandleEvent call is logged.
class ActionDialog : public Dialog {
  public:
    ActionDialog(std::vector<std::string>& log, bool& closed)
        : Dialog(0, 0, 100, 100), log_(log), closed_(closed) {
        CentreWindow(400, 200);
        field = &add<TextField>(10, 20, "", text, 10);
        field->onActivate([this] { log_.push_back("field"); });
        note = &AddButton(10, 80, "NOTE");
        note->onActivate([this] { log_.push_back("note"); }).onFocus([this] {
            log_.push_back("note focus");
        });
        close = &AddButton(200, 80, "CLOSE");
        close->onActivate([this] {
            log_.push_back("close");
            closed_ = true;
            Close();
        });
        onEscape([this] { log_.push_back("escape"); });
    }
    void HandleEvent() override { log_.push_back("handle"); }

    int screenX(const DialogControl& c) const { return ClientToScreenX((c.x + c.right) / 2); }
    int screenY(const DialogControl& c) const { return ClientToScreenY((c.y + c.bottom) / 2); }

    std::string text = "ABC";
    TextField* field = nullptr;
    PushButton* note = nullptr;
    PushButton* close = nullptr;

  private:
    std::vector<std::string>& log_;
    bool& closed_;
};

class DialogActions : public ::testing::Test {
  protected:
    void SetUp() override {
        kt::StartHeadless();
        dialog = new ActionDialog(log, closed);
        dialog->Show();
    }
    void TearDown() override {
        if (!closed) dialog->Close();
    }
    void run(const std::function<void()>& queue) {
        queue();
        kt::RunQueued();
    }

    std::vector<std::string> log;
    bool closed = false;
    ActionDialog* dialog = nullptr;
};

TEST_F(DialogActions, EachEventRunsItsOwnActionBeforeHandleEvent) {
    using Log = std::vector<std::string>;
    ActionDialog& d = *dialog;
    const PushButton& note = *d.note;
    const TextField& field = *d.field;
    struct Case {
        const char* what;
        std::function<void()> queue;
        Log expected;
    } cases[] = {
        {"a click on the button",
         [&] { kt::QueueClick(d.screenX(note), d.screenY(note)); },
         {"note", "handle"}},
        {"Enter on the focused button", [] { kt::QueueKey("Enter"); }, {"note", "handle"}},
        {"Esc on the focused button: the dialog's, not the button's",
         [] { kt::QueueKey("Esc"); },
         {"escape", "handle"}},
        {"a press released off the button",
         [&] {
             kt::QueueMove(d.screenX(note), d.screenY(note));
             kt::QueueDown();
             kt::QueueMove(d.screenX(note), d.screenY(note) + 60);
             kt::QueueUp();
         },
         {}},
        {"a click in the field's box places the cursor only",
         [&] {
             kt::QueueClick(d.ClientToScreenX(field.x + 5 + 2 * field.charWidth), d.screenY(field));
         },
         {"handle"}},
        {"Enter in the field", [] { kt::QueueKey("Enter"); }, {"field", "handle"}},
        {"Esc in the field", [] { kt::QueueKey("Esc"); }, {"escape", "handle"}},
        {"Tab onto the button", [] { kt::QueueKey("Tab"); }, {"note focus", "handle"}},
    };
    for (const Case& c : cases) {
        log.clear();
        run(c.queue);
        EXPECT_EQ(log, c.expected) << c.what;
        ASSERT_FALSE(closed) << c.what;
    }
}

TEST_F(DialogActions, AnActionThatClosesTheDialogEndsTheActivation) {
    run([&] { kt::QueueClick(dialog->screenX(*dialog->close), dialog->screenY(*dialog->close)); });
    EXPECT_TRUE(closed);
    // No HandleEvent on a closed dialog, and the press let go of cleanly.
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_FALSE(kt::InputQueued());
}

}  // namespace
