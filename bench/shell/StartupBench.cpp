// VELTARIS from its start to the idle main screen on the headless screen,
// against starting /bin/true in the same run, and its peak resident size
// there. The script's first line runs when the program first waits for
// input, that is on the idle main screen; the end of the script ends it.
// Run: build/default/bench/shell/shell_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Child {
    double ms = 0;
    long maxRssKb = 0;
};

Child runOnce(const char* program, const char* dir) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir) != 0) _exit(127);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    Child c;
    c.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    c.maxRssKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) c.ms = -1;
    return c;
}

void StartToIdleMainScreen(benchmark::State& state) {
    char templ[] = "/tmp/veltaris-bench-XXXXXX";
    const char* dir = mkdtemp(templ);
    std::string script = std::string(dir) + "/script.txt";
    std::ofstream(script) << "move 0 0\n";
    setenv("VELTARIS_DISPLAY", "headless", 1);
    setenv("VELTARIS_MODE", "vga", 1);
    setenv("VELTARIS_SCRIPT", script.c_str(), 1);
    double veltarisMs = 0, trueMs = 0;
    long rss = 0;
    for (auto _ : state) {
        Child v = runOnce(VELTARIS_PROGRAM, dir);
        Child t = runOnce("/bin/true", dir);
        if (v.ms < 0 || t.ms < 0) {
            state.SkipWithError("a child failed");
            break;
        }
        veltarisMs += v.ms;
        trueMs += t.ms;
        rss = std::max(rss, v.maxRssKb);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["veltaris_ms"] = veltarisMs / n;
    state.counters["true_ms"] = trueMs / n;
    state.counters["extra_ms"] = (veltarisMs - trueMs) / n;
    state.counters["ratio"] = veltarisMs / trueMs;
    state.counters["peak_rss_MB"] = rss / 1024.0;
    std::remove(script.c_str());
    rmdir(dir);
}
BENCHMARK(StartToIdleMainScreen)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
