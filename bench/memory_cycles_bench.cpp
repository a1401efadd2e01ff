// The whole desktop host, headless, through a script of 1,000 cycles of opening the first category
// of the shipped catalogue and going back: its resident memory after cycles 100, 600 and 1,000.
// The memory a run settles into after its first 100 cycles should not grow with more of them.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/Timing.h"

namespace {

constexpr int kSampledCycles[] = {100, 600, 1000};
// printed by the script's `setting get` when a sampled cycle ends
constexpr char kMarker[] = "= coins";

// at the host's default frame of 450 x 800: the first row of the menu, then the list's back arrow
std::string script() {
    std::string text = "send isLoad\nstep 2\ntap 240 96\nstep 2\n";
    int cycle = 0;
    for (int last : kSampledCycles) {
        for (; cycle < last; ++cycle) text += "tap 231.000 100.224\nstep 2\ntap 170.400 297.600\nstep 2\n";
        // the host idles while the bench reads its memory
        text += "setting get long coins\nwait 0.5\n";
    }
    return text + "quit\n";
}

double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

}  // namespace

int main() {
    char folder[] = "/tmp/soundboard-memory-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string directory = folder;
    std::ofstream(directory + "/cycles.script") << script();

    int output[2];
    if (pipe(output) != 0) {
        std::perror("pipe");
        return 1;
    }
    const pid_t host = fork();
    if (host == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        if (chdir(folder) != 0) _exit(127);
        const std::string data = directory + "/data";
        execl(SOUNDBOARD_HOST_LAUNCHER, SOUNDBOARD_HOST_LAUNCHER, "--headless", "--data", data.c_str(), "--script",
              "cycles.script", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);

    // the launcher execs the JVM, so the host keeps the launcher's process id
    std::vector<double> resident;
    FILE* lines = fdopen(output[0], "r");
    for (char line[256]; std::fgets(line, sizeof line, lines);) {
        if (std::string(line).rfind(kMarker, 0) == 0) resident.push_back(residentMegabytes(host));
    }
    std::fclose(lines);
    int status = 0;
    waitpid(host, &status, 0);
    std::filesystem::remove_all(directory);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || resident.size() != std::size(kSampledCycles)) {
        std::fprintf(stderr, "the host did not run the script to its end (%zu samples)\n", resident.size());
        return 1;
    }

    std::printf("launcher: %s\n", SOUNDBOARD_HOST_LAUNCHER);
    for (size_t i = 0; i < resident.size(); ++i) {
        std::printf("RSS after cycle %d: %.1f MB\n", kSampledCycles[i], resident[i]);
    }
    std::printf("RSS after cycle 1,000 above cycle 100: %.2f MB\n", resident[2] - resident[0]);
    bench::printRatio("RSS after cycle 600 above cycle 100, in MB", resident[1] - resident[0], 1.0);
    return 0;
}
