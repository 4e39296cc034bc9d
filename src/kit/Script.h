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
    // Reads the script; a path that cannot be read as a file (missing, a
    // directory, no permission) ends the program with status 90 and a
    // message naming it.
    static std::unique_ptr<Script> load(const std::string& path);
    // Parses script text (for tests); lines are numbered from 1.
    static std::unique_ptr<Script> fromText(const std::string& text);

    // The program waits for input, and for nothing else when `deadline` is
    // kNoDeadline: runs commands until one gives input (true). A `wait`
    // moves the clock on; it stops at the deadline (false), and the rest of
    // that wait goes on at the next call. At the end of the script the
    // program ends with status 0.
    static constexpr uint64_t kNoDeadline = UINT64_MAX;
    bool runUntilInput(uint64_t deadline = kNoDeadline);
    // The program waits until the virtual time `until`, and input does not
    // end the wait: commands run meanwhile; an input command first lets the
    // wait run out and its input comes after it. Returns at `until`; the
    // rest of a script wait that reaches past it goes on at the next call.
    void runWhileWaiting(uint64_t until);

    struct Line {
        int number = 0;
        std::string text;
    };

  private:
    enum class Kind { Input, Wait, Other };
    Kind runLine(const Line& line);
    [[noreturn]] void fail(const Line& line, const std::string& message);

    // Moves the clock on by what is left of the script's current wait, at
    // most to `limit`.
    void passWaitUntil(uint64_t limit);

    std::vector<Line> lines_;
    size_t next_ = 0;
    // What is left of the current `wait` command, in milliseconds.
    uint64_t waitLeft_ = 0;
    // The characters of a `type` command not yet queued: each is queued
    // when the one before it has been taken, as if the whole text stood in
    // the queue, so that a long text keeps the queue short.
    std::string typing_;
    size_t typed_ = 0;
    bool typeNext();
    void queueAllTyping();
};

// Queues the press and release of a key named as in the script.
bool queueKeyByName(const std::string& name);
// Only its press, or only its release.
bool queueKeyHalfByName(const std::string& name, bool press);

}  // namespace kit
