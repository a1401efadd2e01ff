#pragma once

#include <string>

namespace testsupport {

// The number after "KEY": in a one-line JSON object; NaN for null or when there is no such key.
double jsonNumber(const std::string& line, const std::string& key);
// The text of the string after "KEY": (without escapes), "" when there is none.
std::string jsonText(const std::string& line, const std::string& key);

}  // namespace testsupport
