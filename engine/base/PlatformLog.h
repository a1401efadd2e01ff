#pragma once

namespace engine {

enum class LogPriority { Debug, Info, Warning, Error };

// The platform's log: one line with a priority and a tag, to standard error in the form
// "D/tag(pid): text".
void platformLog(LogPriority priority, const char* tag, const char* text);

}  // namespace engine
