#pragma once

#include <string>
#include <utility>
#include <vector>

namespace check {

// The lines of a file's bytes, found on the first question: the line (from 1) of a byte offset.
// A line ends at LF, CR LF or a lone CR, as editors count them.
class LineIndex {
public:
    explicit LineIndex(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& bytes() const { return m_bytes; }
    size_t lineOf(size_t offset);

private:
    std::string m_bytes;
    std::vector<size_t> m_lineStarts;  // after the first line; filled on the first question
    bool m_indexed = false;
};

}  // namespace check
