// A program that waits on time, for the scenarios of virtual time. Each
// argument is one wait of the program, in milliseconds, taken as a beep
// (2000 Hz for the first wait, 2100 for the second, ...); after each the
// program writes "resumed N at T" with the clock T it resumed at. Then it
// waits for input: the key "k" writes "key at T".

#include <cstdlib>
#include <string>

#include "kit/Kit.h"

namespace {

int line = 0;

void note(const std::string& text) {
    kit::SetColour(kit::kWhite);
    kit::WriteText(4, 4 + 10 * line++, text);
}

void keyPressed(kit::Frame*, kit::ClickArea*) {
    note("key at " + std::to_string(kit::ClockMs()));
}

}  // namespace

int main(int argc, char** argv) {
    kit::StartGraphics(argc, argv);
    kit::SelectFont(kit::SmallFont());
    for (int i = 1; i < argc; ++i) {
        kit::Beep(2000 + 100 * (i - 1), static_cast<uint32_t>(std::atoi(argv[i])));
        note("resumed " + std::to_string(i) + " at " + std::to_string(kit::ClockMs()));
    }
    kit::DefineKeyClickArea(kit::DesktopFrame(), nullptr,
                            kit::MakeKeyCode(0, kit::ScanCodeOfChar('k')), 0, keyPressed);
    kit::RunSupervisor();
}
