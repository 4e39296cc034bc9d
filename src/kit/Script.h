#pragma once
// The script that drives the toolkit without a person (VELTARIS_SCRIPT):
// one command a line, run while the program waits for input or for time.
// Inside the toolkit only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Script {
  public:
    // Reads the script; an unreadable file ends the program with status 90.
    static std::unique_ptr<Script> load(const std::string& path);
    // Parses script text (for tests); lines are numbered from 1.
    static std::unique_ptr<Script> fromText(const std::string& text);

    // Runs commands until one gives input; at the end of the script the
    // program ends with status 0.
    void runUntilInput();
    // Runs commands while the program waits until the virtual time `until`.
    void runWhileWaiting(uint64_t until);

    struct Line {
        int number = 0;
        std::string text;
    };

    // A line split into its words: bare words, numbers, and quoted strings
    // (with \" and \\). False when a quote is not closed.
    static bool split(const std::string& text, std::vector<std::string>& words,
                      std::vector<bool>& quoted);

  private:
    enum class Kind { Input, Wait, Other };
    Kind runLine(const Line& line);
    [[noreturn]] void fail(const Line& line, const std::string& message);

    std::vector<Line> lines_;
    size_t next_ = 0;
};

// Queues the press and release of a key named as in the script.
bool queueKeyByName(const std::string& name);

// Writes the screen description of automation.md; false on a write failure.
bool writeDump(const std::string& path);
// Writes the screen as an 8-bit palette PNG; false on a write failure.
bool writeScreenshot(const std::string& path);

}  // namespace kit
