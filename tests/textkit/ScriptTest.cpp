#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "textkit/Form.h"
#include "textkit/HeadlessDisplay.h"
#include "textkit/KeyCode.h"
#include "textkit/Screenshot.h"
#include "textkit/Script.h"

namespace textkit {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

TEST(ScriptLine, ParsesEveryCommand) {
    struct Case {
        const char* line;
        Kind kind;
        int column, row, key;
        const char* text;
    };
    const Case cases[] = {
        {"move 12 7", Kind::Move, 12, 7, 0, ""},
        {"down", Kind::Down, 0, 0, 0, ""},
        {"up right", Kind::Up, 0, 0, 0, ""},
        {"click 3 25", Kind::ClickAt, 3, 25, 0, ""},
        {"click \"Leave As Is\"", Kind::ClickCaption, 0, 0, 0, "Leave As Is"},
        {"  key Alt+X", Kind::Key, 0, 0, 301, ""},
        {"key F10", Kind::Key, 0, 0, 324, ""},
        {"key Shift+Tab", Kind::Key, 0, 0, 271, ""},
        {"key Ctrl+Del", Kind::Key, 0, 0, key::kCtrlDel, ""},
        {"key x", Kind::Key, 0, 0, 'x', ""},
        {"type \"a \\\"b\\\" \\\\c\"", Kind::Type, 0, 0, 0, "a \"b\" \\c"},
        {"wait 2500", Kind::Wait, 0, 0, 0, ""},
        {"dump out/compare.txt", Kind::Dump, 0, 0, 0, "out/compare.txt"},
        {"screenshot \"my shot.png\"", Kind::Screenshot, 0, 0, 0, "my shot.png"},
    };
    for (const Case& c : cases) {
        ParsedLine p = parseScriptLine(c.line);
        ASSERT_TRUE(p.command) << c.line << ": " << p.error;
        EXPECT_EQ(p.command->kind, c.kind) << c.line;
        EXPECT_EQ(p.command->column, c.column) << c.line;
        EXPECT_EQ(p.command->row, c.row) << c.line;
        if (c.kind == Kind::Key) {
            EXPECT_EQ(p.command->key, c.key) << c.line;
        }
        EXPECT_EQ(p.command->text, c.text) << c.line;
    }
    EXPECT_TRUE(parseScriptLine("up right").command->rightButton);
    for (const char* quiet : {"", "   ", "# a comment", "#"}) {
        ParsedLine p = parseScriptLine(quiet);
        EXPECT_FALSE(p.command);
        EXPECT_TRUE(p.error.empty());
    }
    for (const char* bad :
         {"jump 1 2", "move 1", "move a b", "key F11", "key Alt+1", "key Enterr", "type abc",
          "type \"open", "wait", "wait -5", "dump", "down left", "click", "\"key\" x"})
        EXPECT_FALSE(parseScriptLine(bad).error.empty()) << bad;
}

class ScriptRun : public ::testing::Test {
  protected:
    ScriptRun() {
        std::string templ = (fs::temp_directory_path() / "textkit-XXXXXX").string();
        dir_ = ::mkdtemp(templ.data());
    }
    ~ScriptRun() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::string read(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A form with a field and a button, driven by the script until it ends.
    [[noreturn]] static void runForm(std::vector<std::string> lines) {
        Kit kit(std::make_unique<HeadlessDisplay>(), nullptr);
        kit.setInput(std::make_unique<ScriptInput>(kit, std::move(lines)));
        Form form(kit);
        form.addControlKeys();
        StringField& field = form.addStringField(40, 10, 30, 50, "Directory");
        form.addButton(22, 16, " ~C~ontinue ", 3, altKey('C'));
        for (;;) {
            int result = form.run();
            kit.screen().writeAt(1, 1, 7, "result " + std::to_string(result) + " " + field.text());
        }
    }
    fs::path dir_;
};

TEST_F(ScriptRun, InputDumpsAndTheEndOfTheScript) {
    EXPECT_EXIT(
        runForm({"# start", "type \"nav\\\\db\"", "click \"Continue\"", "dump " + path("one.txt"),
                 "move 200 0", "key F10", "screenshot " + path("shot.png"), "wait 100"}),
        ::testing::ExitedWithCode(0), "");
    std::string dump = read("one.txt");
    // The form runs again after Continue, so the pointer is shown.
    EXPECT_EQ(dump.substr(0, 57), "screen 80 25\nmouse 26 16 visible\nrow 1 \"result 3 nav\\\\db ");
    std::string png = read("shot.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(ScriptRun, ALineThatCannotBeCarriedOutEndsWithStatus90) {
    EXPECT_EXIT(runForm({"type \"x\"", "", "frobnicate"}), ::testing::ExitedWithCode(90),
                "VELTARIS_SCRIPT line 3: unknown command \"frobnicate\"");
    EXPECT_EXIT(runForm({"click \"Abort\""}), ::testing::ExitedWithCode(90),
                "line 1: no button \"Abort\" on the screen");
    EXPECT_EXIT(runForm({"dump " + path("no/such/dir/x.txt")}), ::testing::ExitedWithCode(90),
                "line 1: cannot write");
}

TEST(Screenshot, DrawsCellsInThePaletteWithThePointerInverted) {
    Screen s;
    s.put(1, 1, ' ', attribute(15, 1));
    s.put(2, 1, 219, attribute(14, 4));  // full block: all foreground
    std::vector<uint8_t> px = renderScreen(s, Pointer{3, 1, true}, TextCursor{});
    ASSERT_EQ(px.size(), size_t{720} * 450 * 3);
    auto at = [&](int x, int y) {
        size_t i = (static_cast<size_t>(y) * 720 + static_cast<size_t>(x)) * 3;
        return Rgb{px[i], px[i + 1], px[i + 2]};
    };
    auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(at(4, 9), kTextPalette[1]));
    EXPECT_TRUE(same(at(9 + 4, 9), kTextPalette[14]));
    EXPECT_TRUE(same(at(18 + 4, 9), kTextPalette[7]));  // black on grey, inverted: grey
    EXPECT_TRUE(same(at(27 + 4, 9), kTextPalette[0]));
}

}  // namespace
}  // namespace textkit

namespace textkit {
namespace {

// Script lines come from outside: any bytes give a command or an error,
// never a crash.
TEST(ScriptLineFuzz, AnyBytesGiveACommandOrAnError) {
    std::mt19937 rng(7);
    const std::string seeds[] = {"click \"Leave As Is\"",
                                 "type \"a\\\"b\"",
                                 "move 12 7",
                                 "key Alt+X",
                                 "wait 100",
                                 "dump x.txt",
                                 "up right"};
    for (int i = 0; i < 200000; ++i) {
        std::string line;
        if (i % 2) {
            line = seeds[static_cast<size_t>(i / 2) % std::size(seeds)];
            for (int m = 0; m < 3; ++m) {
                size_t at = rng() % (line.size() + 1);
                switch (rng() % 3) {
                    case 0:
                        line.insert(at, 1, static_cast<char>(rng()));
                        break;
                    case 1:
                        if (at < line.size()) line.erase(at, 1);
                        break;
                    default:
                        if (at < line.size()) line[at] = static_cast<char>(rng());
                }
            }
        } else {
            line.resize(rng() % 40);
            for (char& c : line) c = static_cast<char>(rng());
        }
        ParsedLine p = parseScriptLine(line);
        ASSERT_FALSE(p.command && !p.error.empty()) << line;
        if (p.command && p.command->kind == ScriptCommand::Kind::Key) {
            ASSERT_GT(p.command->key, 0) << line;
        }
    }
}

}  // namespace
}  // namespace textkit
