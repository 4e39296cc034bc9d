#pragma once
// Runs VELTARIS as a separate program on the headless screen with a script,
// in a fresh directory, and reads back what it wrote: the exit status,
// standard error, dumps and screenshots.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../ScreenshotPixels.h"

namespace scenario {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string errors;
};

class Session {
  public:
    Session() {
        char templ[] = "/tmp/veltaris-scenario-XXXXXX";
        dir_ = mkdtemp(templ);
    }
    ~Session() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    void touch(const std::string& name, const std::string& content = "") {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
    // Runs another copy of the program (built VELTARIS by default).
    void useProgram(const fs::path& program) { program_ = program.string(); }

    // Runs the program with the script in the mode; extra "NAME=VALUE"
    // settings and arguments may be given.
    // "NAME=" in env unsets NAME.
    Result run(const std::string& script, const std::string& mode = "vga",
               const std::vector<std::string>& args = {},
               const std::vector<std::string>& env = {}) {
        std::ofstream(dir_ / "script.txt") << script;
        fs::path err = dir_ / "stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(127);
            setenv("VELTARIS_DISPLAY", "headless", 1);
            setenv("VELTARIS_MODE", mode.c_str(), 1);
            setenv("VELTARIS_SCRIPT", (dir_ / "script.txt").c_str(), 1);
            for (const std::string& e : env) {
                size_t eq = e.find('=');
                std::string name = e.substr(0, eq), value = e.substr(eq + 1);
                if (value.empty())
                    unsetenv(name.c_str());
                else
                    setenv(name.c_str(), value.c_str(), 1);
            }
            if (!std::freopen(err.c_str(), "w", stderr)) _exit(127);
            std::vector<char*> argv{program_.data()};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program_.c_str(), argv.data());
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        Result r;
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        std::ifstream in(err);
        std::stringstream ss;
        ss << in.rdbuf();
        r.errors = ss.str();
        return r;
    }

    std::string text(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The palette indices of a screenshot (8-bit palette PNG).
    std::vector<uint8_t> pixels(const std::string& name, int* width = nullptr) const {
        return screenshotPixels((dir_ / name).string(), width);
    }

  private:
    fs::path dir_;
    std::string program_ = VELTARIS_PROGRAM;
};

// The child launcher's swap files ("$$" in the name) left in a directory.
inline std::vector<std::string> swapFiles(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("$$") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

// A dump, read into its frames.
struct Text {
    int x, y, colour;
    std::string text;
};
struct Button {
    int x1, y1, x2, y2;
    std::string caption;
};
struct Frame {
    int x1, y1, x2, y2;
    std::vector<Text> texts;
    std::vector<Button> buttons;
};
struct Dump {
    int width = 0, height = 0;
    std::vector<Frame> frames;
    std::vector<std::string> lines;

    const Button* button(const std::string& caption) const {
        for (const Frame& f : frames)
            for (const Button& b : f.buttons)
                if (b.caption == caption) return &b;
        return nullptr;
    }
    const Text* text(const std::string& t) const {
        for (const Frame& f : frames)
            for (const Text& x : f.texts)
                if (x.text == t) return &x;
        return nullptr;
    }
};

inline std::string unquote(const std::string& rest) {
    std::string out;
    size_t a = rest.find('"');
    for (size_t i = a + 1; i < rest.size() && rest[i] != '"'; ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        out += rest[i];
    }
    return out;
}

inline Dump parseDump(const std::string& text) {
    Dump d;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        d.lines.push_back(line);
        std::istringstream w(line);
        std::string kind;
        w >> kind;
        if (kind == "screen") {
            w >> d.width >> d.height;
        } else if (kind == "frame") {
            Frame f{};
            w >> f.x1 >> f.y1 >> f.x2 >> f.y2;
            d.frames.push_back(f);
        } else if (kind == "text" && !d.frames.empty()) {
            Text t{};
            w >> t.x >> t.y >> t.colour;
            t.text = unquote(line);
            d.frames.back().texts.push_back(t);
        } else if (kind == "button" && !d.frames.empty()) {
            Button b{};
            w >> b.x1 >> b.y1 >> b.x2 >> b.y2;
            b.caption = unquote(line);
            d.frames.back().buttons.push_back(b);
        }
    }
    return d;
}

}  // namespace scenario
