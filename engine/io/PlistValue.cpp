/*
 * Builds, searches, edits and compares property-list values. A kind tag, set by the factories,
 * tells size and comparison which store to read: text, entries or items. Entries stay in a plain
 * vector, so lookup is a linear scan and insertion order is kept.
 */
#include "engine/io/PlistValue.h"

namespace engine {

PlistValue PlistValue::text(std::string value) {
    PlistValue result;
    result.m_kind = Kind::Text;
    result.m_text = std::move(value);
    return result;
}

PlistValue PlistValue::array() {
    PlistValue result;
    result.m_kind = Kind::Array;
    return result;
}

PlistValue PlistValue::dictionary() { return PlistValue(); }

const PlistValue* PlistValue::find(std::string_view key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

PlistValue* PlistValue::find(std::string_view key) {
    return const_cast<PlistValue*>(static_cast<const PlistValue*>(this)->find(key));
}

void PlistValue::set(std::string key, PlistValue value) {
    // Replacing in place keeps the key's position: setting a, b, then a again leaves two entries,
    // a before b.
    if (PlistValue* existing = find(key)) {
        *existing = std::move(value);
    } else {
        // Growth may move the entries, so a pointer from an earlier find must not be kept across
        // an insertion.
        m_entries.emplace_back(std::move(key), std::move(value));
    }
}

size_t PlistValue::size() const {
    switch (m_kind) {
        case Kind::Dictionary: return m_entries.size();
        case Kind::Array: return m_items.size();
        case Kind::Text: break;
    }
    return 0;
}

bool PlistValue::operator==(const PlistValue& other) const {
    // pairs still to compare; containers push their children instead of recursing
    std::vector<std::pair<const PlistValue*, const PlistValue*>> pending{{this, &other}};
    while (!pending.empty()) {
        // Copied out before the pop, since the pushes below may reallocate the stack.
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->m_kind != b->m_kind) return false;
        switch (a->m_kind) {
            case Kind::Text:
                if (a->m_text != b->m_text) return false;
                break;
            case Kind::Array:
                // Checked first, so the index into b below stays in range.
                if (a->m_items.size() != b->m_items.size()) return false;
                for (size_t i = 0; i < a->m_items.size(); ++i) pending.emplace_back(&a->m_items[i], &b->m_items[i]);
                break;
            case Kind::Dictionary:
                if (a->m_entries.size() != b->m_entries.size()) return false;
                for (size_t i = 0; i < a->m_entries.size(); ++i) {
                    // Position matters: {x, y} and {y, x} differ here at index 0.
                    if (a->m_entries[i].first != b->m_entries[i].first) return false;
                    pending.emplace_back(&a->m_entries[i].second, &b->m_entries[i].second);
                }
                break;
        }
    }
    return true;
}

}  // namespace engine
