#pragma once
// Runs a built program (dbimport, navigate) with arguments and collects its
// exit status and output.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a program in the current directory, with "NAME=VALUE" settings
// before it in `env`; output goes through files there.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& env = "") {
    std::string cmd = env.empty() ? shellQuote(program) : "env " + env + " " + shellQuote(program);
    for (const auto& a : args) cmd += " " + shellQuote(a);
    cmd += " >run.out 2>run.err </dev/null";
    ProgramRun r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp("run.out");
    r.err = slurp("run.err");
    return r;
}

#ifdef DBIMPORT_PROGRAM
inline ProgramRun runDbimport(const std::vector<std::string>& args) {
    return runProgram(DBIMPORT_PROGRAM, args);
}
#endif
