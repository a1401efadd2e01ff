#pragma once

#include <string>

namespace check {

enum class Severity { Error, Warning };

// One thing the checker found, where a person fixes it: the file and the line of the offending
// value's element (0 when the finding is about a whole file), with the category and sound it
// belongs to when it belongs to one (their indices as text, "" otherwise).
struct Finding {
    std::string file;
    size_t line = 0;
    Severity severity = Severity::Error;
    std::string code;
    std::string category;
    std::string sound;
    std::string message;
};

}  // namespace check
