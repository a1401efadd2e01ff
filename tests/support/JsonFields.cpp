/*
 * Picks single fields out of a JSON line by text search, without parsing: both readers find the
 * value through valueAt, which expects exactly one space after the colon.
 */
#include "tests/support/JsonFields.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

// where the value of "KEY": starts, npos when there is no such key
size_t valueAt(const std::string& line, const std::string& key) {
    const std::string label = "\"" + key + "\": ";
    const size_t at = line.find(label);
    return at == std::string::npos ? at : at + label.size();
}

}  // namespace

double jsonNumber(const std::string& line, const std::string& key) {
    const size_t at = valueAt(line, key);
    if (at == std::string::npos || line.compare(at, 4, "null") == 0) return NAN;
    return std::strtod(line.c_str() + at, nullptr);
}

std::string jsonText(const std::string& line, const std::string& key) {
    const size_t at = valueAt(line, key);
    if (at == std::string::npos || line[at] != '"') return "";
    // In "k": "ab" the quotes are at 5 and 8, so the length is 8 - 5 - 1 = 2.
    return line.substr(at + 1, line.find('"', at + 1) - at - 1);
}

}  // namespace testsupport
