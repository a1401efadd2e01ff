#pragma once

#include <string>

namespace testsupport {

// What a program printed on each stream, and its exit status (-1 when it did not exit).
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the shell command line as a user runs a program.
ProgramRun runProgram(const std::string& commandLine);

// The path quoted for the shell (one without a single quote).
std::string shellQuoted(const std::string& path);

}  // namespace testsupport
