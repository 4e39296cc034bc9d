#pragma once
// Runs the built dbmerge in a scratch directory, on the headless screen
// with a script or in tmux, and reads back its text dumps.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "textkit/CodePage437.h"

namespace dbmerge::scenarios {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;  // exit status, or -1 when killed
    std::string errors;
    std::string output;
};

// Runs dbmerge headless in `dir` with the arguments, and VELTARIS_SCRIPT set
// to `script` (unset when null).
inline RunResult runProgram(const fs::path& dir, const std::vector<std::string>& args,
                            const char* script) {
    fs::path errors = dir / "stderr.txt", output = dir / "stdout.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) std::_Exit(127);
        int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::setenv("VELTARIS_DISPLAY", "headless", 1);
        if (script)
            ::setenv("VELTARIS_SCRIPT", script, 1);
        else
            ::unsetenv("VELTARIS_SCRIPT");
        std::vector<char*> argv{const_cast<char*>("dbmerge")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(DBMERGE_PROGRAM, argv.data());
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    RunResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(errors), slurp(output)};
    fs::remove(errors);
    fs::remove(output);
    return r;
}

// Runs dbmerge headless in `dir` with the script lines.
inline RunResult runHeadless(const fs::path& dir, const std::vector<std::string>& script) {
    {
        std::ofstream out(dir / "script.txt");
        for (const std::string& line : script) out << line << "\n";
    }
    return runProgram(dir, {}, "script.txt");
}

// A text dump read back: every cell's character (as UTF-8) and attribute.
class Dump {
  public:
    explicit Dump(const fs::path& file) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("mouse ", 0) == 0) mouse = line;
            bool isRow = line.rfind("row ", 0) == 0, isAttr = line.rfind("attr ", 0) == 0;
            if (!isRow && !isAttr) continue;
            std::string text = unquote(line.substr(line.find('"')));
            if (isRow) {
                std::vector<std::string> cells;
                for (size_t pos = 0; pos < text.size();) {
                    size_t start = pos;
                    textkit::decodeUtf8(text, pos);
                    cells.push_back(text.substr(start, pos - start));
                }
                rows_.push_back(cells);
            } else {
                std::vector<int> attrs;
                for (size_t i = 0; i + 1 < text.size(); i += 2)
                    attrs.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
                attrs_.push_back(attrs);
            }
        }
    }
    bool complete() const {
        return rows_.size() == 25 && attrs_.size() == 25 && rows_[0].size() == 80 &&
               attrs_[24].size() == 80;
    }
    // The text of `length` cells from (col, row), counted from 1.
    std::string text(int col, int row, size_t length) const {
        std::string out;
        for (size_t i = 0; i < length; ++i) out += rows_[row - 1][col - 1 + i];
        return out;
    }
    std::string rowText(int row) const { return text(1, row, 80); }
    int attr(int col, int row) const { return attrs_[row - 1][col - 1]; }
    // True when every cell of the text has the attribute.
    bool attrs(int col, int row, size_t length, int attr) const {
        for (size_t i = 0; i < length; ++i)
            if (attrs_[row - 1][col - 1 + i] != attr) return false;
        return true;
    }
    std::string mouse;

  private:
    static std::string unquote(const std::string& quoted) {
        std::string out;
        for (size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] == '\\') ++i;
            out += quoted[i];
        }
        return out;
    }
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::vector<int>> attrs_;
};

}  // namespace dbmerge::scenarios
