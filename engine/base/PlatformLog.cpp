/*
 * Writes one line to standard error, indexing the letters by priority: Warning is 2, which gives
 * 'W'.
 */
#include "engine/base/PlatformLog.h"

#include <unistd.h>

#include <cstdio>

namespace engine {

void platformLog(LogPriority priority, const char* tag, const char* text) {
    static const char letters[] = {'D', 'I', 'W', 'E'};
    std::fprintf(stderr, "%c/%s(%d): %s\n", letters[int(priority)], tag, int(::getpid()), text);
}

}  // namespace engine
