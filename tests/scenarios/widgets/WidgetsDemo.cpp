// The widgets' test screens as a program of their own, for scripts on the
// headless screen: widgets_demo SCREEN [ARGUMENTS].
//   dialog             the test dialog (a click outside beeps)
//   editor             the test dialog as an editor (a click outside shows
//                      the dialog-active notice)
//   list N ROWS SEL    a pick list of N entries in ROWS rows, SEL selected
//   long N ROWS        the same with texts of 50 characters
//   picker N ROWS      a dialog with a list of N entries in ROWS rows in its
//                      focus order, a text field, OK and CANCEL
//   broken             two buttons whose areas carry no list: "ROW" picks a
//                      row that has no entry, "ARROW" scrolls no list

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestDialog.h"
#include "TestListDialog.h"
#include "TestLists.h"
#include "kit/Kit.h"

namespace {

widgets::test::TestValues values;
std::string note = "Cessna";

int argument(int argc, char** argv, int i, int fallback) {
    return i < argc ? std::atoi(argv[i]) : fallback;
}

void openBroken() {
    kit::Frame* frame = kit::OpenFrame(100, 100, 300, 200);
    kit::BeginFrameDrawing(frame);
    kit::DrawShadowBox(0, 0, 200, 100);
    kit::EndFrameDrawing();
    kit::DrawLabelledButton(frame, 20, 30, 90, 60, 12, 8, "ROW", widgets::PickRowPicked);
    kit::DrawLabelledButton(frame, 110, 30, 180, 60, 12, 8, "ARROW", widgets::PickLineDown);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: widgets_demo dialog|editor|list|long|picker|broken ...\n");
        return 2;
    }
    const std::string screen = argv[1];
    kit::StartGraphics(argc, argv);
    kit::BeginFrameDrawing(kit::DesktopFrame());
    kit::FillSolidRect(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY(), kit::kCyan);
    kit::EndFrameDrawing();
    values.name = "Cessna";
    if (screen == "dialog" || screen == "editor") {
        widgets::test::OpenTestDialog(values, screen == "editor");
    } else if (screen == "list" || screen == "long") {
        widgets::test::OpenTestList(argument(argc, argv, 2, 12), argument(argc, argv, 3, 5),
                                    argument(argc, argv, 4, 0), screen == "long");
    } else if (screen == "picker") {
        widgets::test::OpenTestListDialog(argument(argc, argv, 2, 12), argument(argc, argv, 3, 5),
                                          note);
    } else if (screen == "broken") {
        openBroken();
    } else {
        std::fprintf(stderr, "widgets_demo: unknown screen %s\n", screen.c_str());
        return 2;
    }
    kit::RunSupervisor();
}
