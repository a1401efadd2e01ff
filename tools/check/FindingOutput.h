#pragma once

#include <string>

#include "tools/check/Finding.h"

namespace check {

struct CheckReport;

// A name as a message shows it: in double quotes, control characters escaped as in C, so that
// a finding stays on its line.
std::string quoted(const std::string& name);

// A JSON string: quotes, backslashes and control characters escaped, and each byte that is not
// part of well-formed UTF-8 (names come from files as written) replaced by U+FFFD.
std::string jsonString(const std::string& text);

// "FILE:LINE: error|warning: CODE: message", the form editors jump to.
std::string findingLine(const Finding& finding);
// One JSON object on one line: file, line, severity, code, category, sound, message.
std::string findingJson(const Finding& finding);

// The line that closes a check: its errors and warnings, and how many packs it checked and where,
// or why it checked none ("soundboard-check: 1 error, 2 warnings; 3 packs checked in DIR/packs/").
std::string summaryLine(const CheckReport& report);

}  // namespace check
