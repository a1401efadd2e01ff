// Cold start: from process start to the first frame written, headless, beside a bare JVM printing
// hello. The app is the launcher as a user runs it (with the class archive the build trained), on a
// script whose first command after start is `shot FILE`, then `quit`. Each process is timed to its
// first output, the moment the user would see it: the app's frame file closed after writing (watched
// with inotify), the reference's line read from its standard output. The times to exit are printed
// beside them. The reference is `java -cp DIR Hello` on the same java executable with its default
// flags and the JDK's own class archive. The two alternate, pair after pair, and their medians are
// compared. Between them runs the launcher printing --version, timed to its line: the JVM with the
// host's jar and nothing of the app, the least any start of the host can cost.

#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/Timing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cold_start_bench: %s\n", what.c_str());
    std::exit(1);
}

// Starts a program with its standard output on `out` and its errors dropped.
pid_t spawn(const std::vector<std::string>& command, int out) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) fail("cannot start " + command.front());
    return pid;
}

void reap(pid_t pid, const std::string& name) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(name + " did not run to its end");
    }
}

// The reference: to its first line on standard output, then to its exit.
bench::TimedRun toFirstLine(std::vector<std::string> command) {
    return [command = std::move(command)] {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) fail("no pipe");
        const bench::Clock::time_point start = bench::Clock::now();
        const pid_t pid = spawn(command, pipeEnds[1]);
        close(pipeEnds[1]);
        std::string text;
        char buffer[256];
        ssize_t got = 0;
        while (text.find('\n') == std::string::npos && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, size_t(got));
        }
        const double printed = bench::msSince(start);
        while (read(pipeEnds[0], buffer, sizeof buffer) > 0) {
        }
        close(pipeEnds[0]);
        reap(pid, command.front());
        if (text.find('\n') == std::string::npos) fail(command.front() + " printed no line");
        return bench::Sample{printed, bench::msSince(start)};
    };
}

// The app: to the moment its frame file is closed after writing, then to its exit.
bench::TimedRun toFileWritten(std::vector<std::string> command, fs::path file) {
    return [command = std::move(command), file = std::move(file)] {
        fs::remove(file);
        const int watch = inotify_init1(IN_CLOEXEC);
        if (watch < 0 || inotify_add_watch(watch, file.parent_path().c_str(), IN_CLOSE_WRITE) < 0) fail("no inotify");
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const bench::Clock::time_point start = bench::Clock::now();
        const pid_t pid = spawn(command, devNull);
        close(devNull);
        const std::string name = file.filename().string();
        bool written = false;
        alignas(inotify_event) char buffer[4096];
        while (!written) {
            const ssize_t got = read(watch, buffer, sizeof buffer);
            if (got <= 0) fail("inotify stopped");
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                written = written || (event->len > 0 && name == event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        const double shown = bench::msSince(start);
        close(watch);
        reap(pid, command.front());
        if (!fs::exists(file)) fail(command.front() + " left no " + name);
        return bench::Sample{shown, bench::msSince(start)};
    };
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path work = fs::temp_directory_path() / ("cold_start_bench." + std::to_string(getpid()));
    const fs::path frames = work / "frames";
    fs::create_directories(frames);
    const fs::path frame = frames / "first-frame.png";
    std::ofstream(work / "first-frame.script") << "start\nshot " << frame.string() << "\nquit\n";

    const std::vector<std::string> bareJvm = {JAVA_EXECUTABLE, "-cp", HELLO_CLASS_DIR, "Hello"};
    const std::vector<std::string> app = {
        SOUNDBOARD_HOST_LAUNCHER, "--headless", "--data",
        (work / "data").string(), "--script",   (work / "first-frame.script").string()};
    const std::vector<std::string> version = {SOUNDBOARD_HOST_LAUNCHER, "--version"};
    constexpr int kPairs = 11;
    const std::vector<bench::Series> series =
        bench::alternate(kPairs, 1, {toFirstLine(bareJvm), toFileWritten(app, frame), toFirstLine(version)});
    fs::remove_all(work);

    const double reference = series[0].median();
    const double started = series[1].median();
    std::printf("bare JVM printing hello (java -cp DIR Hello): median %.1f ms to its line, %.1f ms to exit\n",
                reference, series[0].median(1));
    std::printf("app, process start to first frame written: median %.1f ms (min %.1f), %.1f ms to exit\n", started,
                series[1].min(), series[1].median(1));
    std::printf("launcher printing --version: median %.1f ms to its line (%.2f x the bare JVM)\n", series[2].median(),
                series[2].median() / reference);
    std::printf("%d rounds, alternating\n", kPairs);
    bench::printRatio("cold start / bare JVM", started / reference, 2.0);
    return 0;
}
