#pragma once
// The automation script (VELTARIS_SCRIPT): one command a line, blank lines
// and lines starting with '#' ignored, strings in double quotes with \" and
// \\. Coordinates are columns and rows from 1. Input commands become input
// events; dump, screenshot and wait run at once, while the program waits. A
// line that cannot be carried out ends the program with status 90 and a
// message naming the line.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textkit/Display.h"

namespace textkit {

class Kit;

struct ScriptCommand {
    enum class Kind { Move, Down, Up, ClickAt, ClickCaption, Key, Type, Wait, Screenshot, Dump };
    Kind kind = Kind::Move;
    int column = 0;
    int row = 0;
    bool rightButton = false;
    int key = 0;
    uint64_t ms = 0;
    std::string text;  // caption, typed text or path
};

// One line: a command, nothing for a blank or comment line, or an error.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;
};
ParsedLine parseScriptLine(std::string_view line);

// The exit status of a script that cannot be carried out.
constexpr int kScriptFailureStatus = 90;

class ScriptInput : public InputSource {
  public:
    ScriptInput(Kit& kit, std::vector<std::string> lines);
    // Reads the script file; an unreadable file ends the program (status 90).
    static std::unique_ptr<ScriptInput> fromFile(Kit& kit, const std::string& path);

    std::optional<InputEvent> next() override;

  private:
    [[noreturn]] void fail(const std::string& message);
    void carryOut(const ScriptCommand& command);
    void queueMouse(InputEvent::Type type, int column, int row, bool right);

    Kit& kit_;
    std::vector<std::string> lines_;
    size_t nextLine_ = 0;
    std::deque<InputEvent> queued_;
};

}  // namespace textkit
