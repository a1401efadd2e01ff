#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

// A finding: what does not hold, then abort, which libFuzzer and the replay both take as a crash
// and keep the input of.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

}  // namespace fuzzcheck
