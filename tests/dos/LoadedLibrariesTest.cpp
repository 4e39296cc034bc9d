// The programs' paths without a window or a PDF load neither SDL2 nor cairo:
// those come with the modules of the window and of the kneeboard, loaded
// only when asked for. The dynamic loader's own report (LD_DEBUG) tells
// which libraries a run loaded.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../dbimport/ProgramRun.h"
#include "TempDir.h"

namespace {

struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string env;
};

TEST(LoadedLibraries, HeadlessAndCommandLineRunsLoadNoWindowOrPdfLibrary) {
    TempDir dir;
    {
        std::FILE* script = std::fopen("script.txt", "w");
        ASSERT_NE(script, nullptr);
        std::fputs("move 0 0\n", script);
        std::fclose(script);
    }
    const std::string headless = "VELTARIS_DISPLAY=headless LD_DEBUG=files ";
    const Case cases[] = {
        {VELTARIS_PROGRAM, {}, headless + "VELTARIS_SCRIPT=script.txt"},
        {DBMERGE_PROGRAM, {}, headless},
        {NAVIGATE_PROGRAM, {"--log", "-"}, headless},
        {NAVIGATE_PROGRAM, {"--help"}, headless},
        {IDXSORT_PROGRAM, {"--help"}, headless},
        {DBIMPORT_PROGRAM, {"--help"}, headless},
    };
    for (const Case& c : cases) {
        ProgramRun run = runProgram(c.program, c.args, c.env);
        SCOPED_TRACE(std::string(c.program) + " " + (c.args.empty() ? "" : c.args[0]));
        // The loader's report is on standard error: the run did report.
        ASSERT_NE(run.err.find("file=libc.so"), std::string::npos) << run.err.substr(0, 400);
        EXPECT_EQ(run.err.find("libSDL2"), std::string::npos);
        EXPECT_EQ(run.err.find("libcairo"), std::string::npos);
        EXPECT_EQ(run.err.find("-window.so"), std::string::npos);
        EXPECT_EQ(run.err.find("kneeboard-pdf.so"), std::string::npos);
    }
}

}  // namespace
