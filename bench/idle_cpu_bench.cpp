// The whole desktop host on its category menu with nothing moving: the processor time it takes over
// 10 s of wall time, as a share of one core, in a window under Xvfb (the live app needs a display).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/support/Timing.h"

namespace {

constexpr auto kSettle = std::chrono::seconds(4);  // start, remote settings, the menu shown
constexpr double kMeasuredSeconds = 10;
constexpr double kTarget = 5;  // % of one core

// user plus system time of a process, in seconds (fields 14 and 15 of its stat line)
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // the command name may hold spaces: count fields from the closing parenthesis
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stol(field);
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// Starts the live host (no script: it answers its requests by itself and shows the menu), lets it
// settle, and measures it; -1 when it did not keep running.
double idlePercent(const std::string& display) {
    char folder[] = "/tmp/soundboard-idle-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    const std::string data = std::string(folder) + "/data";
    const pid_t host = fork();
    if (host == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execl(SOUNDBOARD_HOST_LAUNCHER, SOUNDBOARD_HOST_LAUNCHER, "--data", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(kSettle);
    // the launcher execs the JVM, so the host keeps the launcher's process id
    const double before = cpuSeconds(host);
    const auto start = bench::Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasuredSeconds));
    const double used = cpuSeconds(host) - before;
    const double wall = bench::msSince(start) / 1000;
    const bool running = waitpid(host, nullptr, WNOHANG) == 0;
    kill(host, SIGTERM);
    waitpid(host, nullptr, 0);
    std::filesystem::remove_all(folder);
    return running ? 100 * used / wall : -1;
}

// An Xvfb server on a free display number; its pid, or 0 when there is none to start.
pid_t startXvfb(std::string& display) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return 0;
    for (int number = 99; number < 120; ++number) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) continue;
        display = ":" + std::to_string(number);
        const pid_t server = fork();
        if (server == 0) {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 50 && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return server;
    }
    return 0;
}

bool report(const char* where, double percent) {
    if (percent < 0) {
        std::fprintf(stderr, "the host did not keep running %s\n", where);
        return false;
    }
    std::printf("still category menu, %s: %.2f%% of one core over %.0f s\n", where, percent, kMeasuredSeconds);
    bench::printRatio(std::string("idle CPU, % of one core, ") + where, percent, kTarget);
    return true;
}

}  // namespace

int main() {
    std::printf("launcher: %s\n", SOUNDBOARD_HOST_LAUNCHER);
    std::string display;
    const pid_t server = startXvfb(display);
    if (server == 0) {
        std::fprintf(stderr, "no Xvfb to show the app on (scripts/setup dev installs it)\n");
        return 1;
    }
    const bool ok = report("in a window under Xvfb", idlePercent(display));
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return ok ? 0 : 1;
}
