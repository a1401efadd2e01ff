/*
 * Maps byte offsets to line numbers by building a sorted table of line starts once and searching
 * it on each call.
 */
#include "tools/check/LineIndex.h"

#include <algorithm>
#include <cstring>

namespace check {

size_t LineIndex::lineOf(size_t offset) {
    if (!m_indexed) {
        const char* const begin = m_bytes.data();
        const char* const end = begin + m_bytes.size();
        const bool hasCarriageReturns = std::memchr(begin, '\r', m_bytes.size()) != nullptr;
        if (!hasCarriageReturns) {
            for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); ++p) {
                m_lineStarts.push_back(size_t(p + 1 - begin));
            }
        } else {
            for (size_t i = 0; i < m_bytes.size(); ++i) {
                // The CR of a CR LF pair adds nothing, as its LF starts the line.
                const bool crAlone = m_bytes[i] == '\r' && (i + 1 == m_bytes.size() || m_bytes[i + 1] != '\n');
                if (m_bytes[i] == '\n' || crAlone) m_lineStarts.push_back(i + 1);
            }
        }
        m_indexed = true;
    }
    return size_t(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) - m_lineStarts.begin()) + 1;
}

}  // namespace check
