// Cold start: from process start to the first frame written, headless, beside a bare JVM printing
// hello. The app is the launcher as a user runs it (with the class archive the build trained), on a
// script whose first command after start is `shot FILE`, then `quit`; a run is timed until its
// process exits, so each figure is an upper bound on its first frame (the PNG is checked after every
// run). The reference is `java -cp DIR Hello` on the same java executable with its default flags and
// the JDK's own class archive. The two alternate, pair after pair, and their medians are compared.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/Timing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program to its end with its output dropped; false when it fails.
bool runToExit(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bench::TimedRun timedProcess(std::vector<std::string> command, fs::path expectedFile) {
    return [command = std::move(command), expectedFile = std::move(expectedFile)] {
        if (!expectedFile.empty()) fs::remove(expectedFile);
        const bench::Clock::time_point start = bench::Clock::now();
        const bool ran = runToExit(command);
        const double ms = bench::msSince(start);
        if (!ran || (!expectedFile.empty() && !fs::exists(expectedFile))) {
            std::fprintf(stderr, "cold_start_bench: %s did not run to its end\n", command.front().c_str());
            std::exit(1);
        }
        return bench::Sample{ms};
    };
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path work = fs::temp_directory_path() / ("cold_start_bench." + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path frame = work / "first-frame.png";
    std::ofstream(work / "first-frame.script") << "start\nshot " << frame.string() << "\nquit\n";

    const std::vector<std::string> bareJvm = {JAVA_EXECUTABLE, "-cp", HELLO_CLASS_DIR, "Hello"};
    const std::vector<std::string> app = {SOUNDBOARD_HOST_LAUNCHER, "--headless", "--data", (work / "data").string(),
                                          "--script", (work / "first-frame.script").string()};
    constexpr int kPairs = 11;
    const std::vector<bench::Series> series =
        bench::alternate(kPairs, 1, {timedProcess(bareJvm, {}), timedProcess(app, frame)});
    fs::remove_all(work);

    const double reference = series[0].median();
    const double started = series[1].median();
    std::printf("bare JVM printing hello (java -cp DIR Hello): median %.1f ms, min %.1f ms\n", reference,
                series[0].min());
    std::printf("app, process start to first frame written (until exit): median %.1f ms, min %.1f ms\n", started,
                series[1].min());
    std::printf("%d pairs, alternating\n", kPairs);
    bench::printRatio("cold start / bare JVM", started / reference, 1.5);
    return 0;
}
