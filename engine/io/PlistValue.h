#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A mutable property-list value: text (every scalar: string, integer, real, true, false, date,
// data), an array, or a dictionary that keeps its entries in insertion order.
class PlistValue {
public:
    enum class Kind { Text, Array, Dictionary };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;  // an empty dictionary
    static PlistValue text(std::string value);
    static PlistValue array();
    static PlistValue dictionary();

    Kind kind() const { return m_kind; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isDictionary() const { return m_kind == Kind::Dictionary; }

    // The text of a scalar; "" for containers.
    const std::string& asText() const { return m_text; }

    // Dictionary: lookup, replace-or-insert, removal; entries in insertion order.
    const PlistValue* find(std::string_view key) const;
    PlistValue* find(std::string_view key);
    void set(std::string key, PlistValue value);
    // Removes the entries the predicate picks, in one pass.
    template <typename Predicate>
    void eraseEntriesIf(Predicate picks) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), picks), m_entries.end());
    }
    const std::vector<Entry>& entries() const { return m_entries; }

    // Array.
    void append(PlistValue value) { m_items.push_back(std::move(value)); }
    const std::vector<PlistValue>& items() const { return m_items; }

    // Entries of a dictionary, items of an array, 0 for text.
    size_t size() const;

    // Same kind and content; dictionaries compare entry by entry in order. Iterative, so any depth.
    bool operator==(const PlistValue& other) const;
    bool operator!=(const PlistValue& other) const { return !(*this == other); }

private:
    // the document's deep copy fills containers directly instead of through set()
    friend class PlistNode;

    Kind m_kind = Kind::Dictionary;
    std::string m_text;
    std::vector<Entry> m_entries;
    std::vector<PlistValue> m_items;
};

}  // namespace engine
