#include "textkit/Script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "automation/ScriptFile.h"
#include "automation/ScriptWords.h"
#include "textkit/CodePage437.h"
#include "textkit/KeyCode.h"
#include "textkit/Kit.h"
#include "textkit/ScreenDump.h"
#include "textkit/Screenshot.h"

namespace textkit {
namespace {

using Token = automation::ScriptWord;

bool parseNumber(const Token& t, int64_t& value) {
    if (t.quoted || t.text.empty() || t.text.size() > 12) return false;
    value = 0;
    for (char c : t.text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    ParsedLine result;
    std::vector<Token> tokens;
    if (!automation::splitScriptLine(line, tokens)) {
        result.error = "unclosed string";
        return result;
    }
    if (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#')) return result;
    const std::string& name = tokens[0].text;
    size_t args = tokens.size() - 1;
    ScriptCommand cmd;
    auto bad = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    auto position = [&](ScriptCommand::Kind kind) -> bool {
        int64_t x, y;
        if (args != 2 || !parseNumber(tokens[1], x) || !parseNumber(tokens[2], y)) return false;
        cmd.kind = kind;
        cmd.column = static_cast<int>(x);
        cmd.row = static_cast<int>(y);
        return true;
    };
    if (tokens[0].quoted) return bad("a command cannot be a string");
    if (name == "move") {
        if (!position(ScriptCommand::Kind::Move)) return bad("move needs a column and a row");
    } else if (name == "down" || name == "up") {
        cmd.kind = name == "down" ? ScriptCommand::Kind::Down : ScriptCommand::Kind::Up;
        if (args == 1 && !tokens[1].quoted && tokens[1].text == "right")
            cmd.rightButton = true;
        else if (args != 0)
            return bad(name + " takes nothing or \"right\"");
    } else if (name == "click") {
        if (args == 1 && tokens[1].quoted) {
            cmd.kind = ScriptCommand::Kind::ClickCaption;
            cmd.text = tokens[1].text;
        } else if (!position(ScriptCommand::Kind::ClickAt)) {
            return bad("click needs a column and a row, or a caption in quotes");
        }
    } else if (name == "key") {
        if (args != 1) return bad("key needs one key name");
        std::optional<int> code = keyCodeOfName(tokens[1].text);
        if (!code) return bad("unknown key \"" + tokens[1].text + "\"");
        cmd.kind = ScriptCommand::Kind::Key;
        cmd.key = *code;
    } else if (name == "type") {
        if (args != 1 || !tokens[1].quoted) return bad("type needs a text in quotes");
        cmd.kind = ScriptCommand::Kind::Type;
        cmd.text = tokens[1].text;
    } else if (name == "wait") {
        int64_t ms;
        if (args != 1 || !parseNumber(tokens[1], ms)) return bad("wait needs milliseconds");
        cmd.kind = ScriptCommand::Kind::Wait;
        cmd.ms = static_cast<uint64_t>(ms);
    } else if (name == "screenshot" || name == "dump") {
        if (args != 1 || tokens[1].text.empty()) return bad(name + " needs a path");
        cmd.kind = name == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
        cmd.text = tokens[1].text;
    } else {
        return bad("unknown command \"" + name + "\"");
    }
    result.command = std::move(cmd);
    return result;
}

ScriptInput::ScriptInput(Kit& kit, std::vector<std::string> lines)
    : kit_(kit), lines_(std::move(lines)) {}

std::unique_ptr<ScriptInput> ScriptInput::fromFile(Kit& kit, const std::string& path) {
    std::string text, error;
    if (!automation::readScriptFile(path, text, error)) {
        kit.display().restore();
        std::fprintf(stderr, "VELTARIS_SCRIPT \"%s\": cannot read the script: %s\n", path.c_str(),
                     error.c_str());
        std::exit(kScriptFailureStatus);
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return std::make_unique<ScriptInput>(kit, std::move(lines));
}

void ScriptInput::fail(const std::string& message) {
    kit_.display().restore();
    std::fprintf(stderr, "VELTARIS_SCRIPT line %zu: %s\n", nextLine_, message.c_str());
    std::fflush(stderr);
    std::exit(kScriptFailureStatus);
}

void ScriptInput::queueMouse(InputEvent::Type type, int column, int row, bool right) {
    InputEvent e{type};
    e.column = column;
    e.row = row;
    e.rightButton = right;
    queued_.push_back(e);
}

void ScriptInput::carryOut(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    using Type = InputEvent::Type;
    switch (cmd.kind) {
        case Kind::Move:
            queueMouse(Type::MouseMove, cmd.column, cmd.row, false);
            break;
        // Presses and releases happen where the pointer is when they arrive.
        case Kind::Down:
            queueMouse(Type::MouseDown, 0, 0, cmd.rightButton);
            break;
        case Kind::Up:
            queueMouse(Type::MouseUp, 0, 0, cmd.rightButton);
            break;
        case Kind::ClickAt:
            queueMouse(Type::MouseMove, cmd.column, cmd.row, false);
            queueMouse(Type::MouseDown, 0, 0, false);
            queueMouse(Type::MouseUp, 0, 0, false);
            break;
        case Kind::ClickCaption: {
            const auto& spots = kit_.screen().buttonSpots();
            auto it = spots.rbegin();
            while (it != spots.rend() && it->caption != cmd.text) ++it;
            if (it == spots.rend()) fail("no button \"" + cmd.text + "\" on the screen");
            queueMouse(Type::MouseMove, it->column + (it->width - 1) / 2, it->row, false);
            queueMouse(Type::MouseDown, 0, 0, false);
            queueMouse(Type::MouseUp, 0, 0, false);
            break;
        }
        case Kind::Key: {
            InputEvent e{Type::Key};
            e.key = cmd.key;
            queued_.push_back(e);
            break;
        }
        case Kind::Type:
            for (size_t pos = 0; pos < cmd.text.size();) {
                std::optional<char32_t> u = decodeUtf8(cmd.text, pos);
                std::optional<uint8_t> pc = u ? pcCharacterOf(*u) : std::nullopt;
                if (!pc) fail("a character of the text has no key");
                InputEvent e{Type::Key};
                e.key = *pc;
                queued_.push_back(e);
            }
            break;
        case Kind::Wait:
            kit_.advanceVirtualTime(cmd.ms);
            break;
        case Kind::Dump: {
            std::ofstream out(cmd.text, std::ios::binary | std::ios::trunc);
            out << textDump(kit_.screen(), kit_.pointer());
            out.close();
            if (!out) fail("cannot write \"" + cmd.text + "\"");
            break;
        }
        case Kind::Screenshot: {
            std::string error;
            if (!writeScreenshot(cmd.text, kit_.screen(), kit_.pointer(), kit_.cursor(), error))
                fail("cannot write \"" + cmd.text + "\": " + error);
            break;
        }
    }
}

std::optional<InputEvent> ScriptInput::next() {
    while (queued_.empty()) {
        if (nextLine_ >= lines_.size()) return std::nullopt;
        const std::string& line = lines_[nextLine_++];
        ParsedLine parsed = parseScriptLine(line);
        if (!parsed.error.empty()) fail(parsed.error);
        if (parsed.command) carryOut(*parsed.command);
    }
    InputEvent e = queued_.front();
    queued_.pop_front();
    return e;
}

}  // namespace textkit
