// What a child launch costs the shell beyond starting the child: runChild
// of a program that ends at once (pointer, whole-screen frame, the VGA
// screen written to the swap store and read back, suspend and resume, the
// program search), against posix_spawn and a wait of the same program in the
// same run. The child is /bin/true; the swap store goes to the current
// directory's file system unless TMP says otherwise.
// Run: build/default/bench/launcher/launcher_bench

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "launcher/Launcher.h"

extern char** environ;

namespace {

constexpr char kChild[] = "/bin/true";

void SpawnAndWaitReference(benchmark::State& state) {
    char* argv[] = {const_cast<char*>(kChild), nullptr};
    for (auto _ : state) {
        pid_t pid;
        if (posix_spawn(&pid, kChild, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("posix_spawn failed");
            break;
        }
        int status;
        waitpid(pid, &status, 0);
    }
}
BENCHMARK(SpawnAndWaitReference)->Unit(benchmark::kMillisecond);

void RunChildOnTheVgaScreen(benchmark::State& state) {
    kit::testing::StartHeadless(640, 480);
    for (int y = 0; y < 480; ++y) kit::FillSolidRect(0, y, 639, y, y % 16);
    for (auto _ : state) launcher::runChild(kChild);
    kit::testing::Dump();  // lets go of the children's records
}
BENCHMARK(RunChildOnTheVgaScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
