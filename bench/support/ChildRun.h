#pragma once

#include <string>
#include <vector>

namespace bench {

// What a program run to its end came to.
struct ChildRun {
    bool succeeded = false;  // it exited with status 0
    double ms = 0;
    double peakRssMb = 0;
};

// Runs `command` (its first word looked up on PATH) to its end, its standard output thrown away and
// its standard error written to `errorFile`; fails the bench when it cannot start.
ChildRun runChild(std::vector<std::string> command, const std::string& errorFile = "/dev/null");

}  // namespace bench
