/*
 * Runs a command through popen, which catches standard output alone, so standard error goes to a
 * scratch file, read back after pclose has waited for the shell.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>

#include "tests/support/TestSupport.h"

namespace testsupport {

ProgramRun runProgram(const std::string& commandLine) {
    TempDir scratch;
    const std::string command = commandLine + " 2>" + shellQuoted(scratch.file("err"));
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Appending by count keeps zero bytes in the output.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(scratch.file("err"));
    return run;
}

std::string shellQuoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace testsupport
