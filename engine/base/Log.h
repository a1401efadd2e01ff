#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine log: printf-style, one line per call, to standard error.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests watch the log through a sink; an empty sink restores standard error.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace engine
