/*
 * Starts a program with posix_spawnp, waits for it and reports its exit, wall time and peak
 * memory. The time runs from just before the spawn to after the wait, so process start-up is
 * included.
 */
#include "bench/support/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "bench/support/BenchApp.h"
#include "bench/support/Timing.h"

extern char** environ;

namespace bench {

ChildRun runChild(std::vector<std::string> command, const std::string& errorFile) {
    std::vector<char*> argv;
    // The pointers lead into the words of `command`, taken by value so that they are writable and
    // outlive the spawn.
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) fail(("cannot start " + command[0]).c_str());
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone, not a maximum over earlier ones; a child ended by
    // a signal counts as failed.
    const bool ended = wait4(child, &status, 0, &usage) == child;
    // ru_maxrss is in kilobytes
    return {ended && WIFEXITED(status) && WEXITSTATUS(status) == 0, msSince(start), double(usage.ru_maxrss) / 1024.0};
}

}  // namespace bench
