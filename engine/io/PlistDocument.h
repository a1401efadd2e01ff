#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/PlistValue.h"

namespace engine {

class PlistDocument;

// Where a refused file went wrong: the offset in its bytes at which reading stopped.
struct PlistFault {
    size_t offset = 0;
};

// A read-only handle on one value of a PlistDocument; cheap to copy, valid while the document lives.
// A handle that refers to nothing (a failed lookup) is false and answers every question emptily.
class PlistNode {
public:
    PlistNode() = default;

    explicit operator bool() const { return m_document != nullptr; }
    PlistValue::Kind kind() const;
    bool isText() const;
    bool isArray() const;
    bool isDictionary() const;

    // The text of a scalar (entities decoded); empty for containers and for nothing.
    std::string_view text() const;
    // Number of entries (dictionary) or items (array), as in the file: a repeated key counts each time.
    size_t size() const;
    // Dictionary lookup by key, the last entry of that key winning; nothing when absent or not a
    // dictionary. Scans the entries.
    PlistNode find(std::string_view key) const;
    // The i-th entry's value (dictionary) or item (array), in file order; nothing past the end.
    // Walks the earlier siblings, so it costs O(index): walk big containers with first() and next().
    PlistNode at(size_t index) const;
    // The i-th entry's key (dictionary); empty otherwise.
    std::string_view keyAt(size_t index) const;

    // Walking a container in file order, one step per entry or item:
    //   for (PlistNode entry = dictionary.first(); entry; entry = entry.next()) use(entry.key(), entry);
    // The first entry or item; nothing for an empty container, a scalar or nothing.
    PlistNode first() const;
    // The entry or item after this one in its container; nothing after the last.
    PlistNode next() const;
    // This value's key, when it is an entry of a dictionary; empty otherwise.
    std::string_view key() const;
    // Where this value's element starts in the bytes parsed: the offset of its '<'; 0 for nothing.
    // Texts are decoded in place, so lines are to be counted in a copy of the bytes.
    size_t offset() const;
    // Where this entry's <key> element starts, the same way; 0 for nothing and for an array item.
    size_t keyOffset() const;

    // A deep, mutable copy (iterative). A repeated key keeps its first place and its last value,
    // as PlistValue::set would.
    PlistValue toValue() const;

private:
    friend class PlistDocument;
    PlistNode(const PlistDocument* document, uint32_t index) : m_document(document), m_index(index) {}

    const PlistDocument* m_document = nullptr;
    uint32_t m_index = 0;
};

// A parsed XML property list. The document keeps the file's bytes and decodes texts in place;
// nodes refer into them, so reading allocates little. Parsing is iterative (an explicit stack), so a
// deeply nested file cannot overflow the call stack; more than kMaxDepth nested containers are refused.
class PlistDocument {
public:
    static constexpr size_t kMaxDepth = 1000;

    // Parses a whole property list; nothing when the bytes are not a well-formed property list
    // whose <plist> root holds one value (PlistDocument.cpp opens with what is accepted and refused).
    //
    // With a depth, containers nested deeper than it (the root value is at depth 1) read as empty:
    // a reader that needs only the upper levels of a big file makes no nodes and decodes no texts
    // below them. What it passes over is checked as a full read checks it, so a depth never changes
    // which files are accepted nor what the levels it keeps hold.
    // A root dictionary entry under `fullEntry` is read in full whatever the depth: one record of
    // a big file with the upper levels of the others.
    static std::optional<PlistDocument> parse(std::string bytes, size_t depth = kMaxDepth,
                                              std::optional<std::string_view> fullEntry = std::nullopt);
    static std::optional<PlistDocument> readFile(const std::string& path, size_t depth = kMaxDepth,
                                                 std::optional<std::string_view> fullEntry = std::nullopt);
    // A full read that, when it refuses the bytes, says where.
    static std::optional<PlistDocument> parse(std::string bytes, PlistFault& fault);
    // A full read into the node storage of `spent`, a document no longer wanted, which is left
    // empty: a large file read again and again finds its pages mapped, not fresh ones to fault in.
    static std::optional<PlistDocument> parse(std::string bytes, PlistDocument& spent);
    // Hands the bytes back, their buffer to serve the next read; the document then serves only as
    // the `spent` storage of a parse.
    std::string releaseBytes();

    PlistNode root() const { return PlistNode(this, 0); }

    // out of line: Node is complete only in PlistDocument.cpp
    PlistDocument(PlistDocument&&) noexcept;
    PlistDocument& operator=(PlistDocument&&) noexcept;
    ~PlistDocument();
    PlistDocument(const PlistDocument&) = delete;
    PlistDocument& operator=(const PlistDocument&) = delete;

private:
    friend class PlistNode;
    struct Node;
    struct Parser;
    PlistDocument() = default;
    static std::optional<PlistDocument> parseNoting(std::string bytes, size_t depth,
                                                    std::optional<std::string_view> fullEntry, PlistFault* fault,
                                                    PlistDocument* spent = nullptr);

    std::string m_bytes;
    std::vector<Node> m_nodes;
};

// Reads a file whose root must be a dictionary; an empty dictionary when the file is missing,
// unreadable or not such a property list. What most callers want.
PlistValue readDictionaryFile(const std::string& path);

}  // namespace engine
