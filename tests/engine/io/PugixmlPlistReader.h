#pragma once

// The reference reader the tests hold our PlistDocument against: pugixml's DOM parser does the XML,
// and the plist rules listed at the top of engine/io/PlistDocument.cpp are applied to its tree.
// Header-only, so that the test binary's source glob needs nothing but *_test.cpp files.

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/PlistDocument.h"
#include "engine/io/PlistValue.h"

namespace testsupport {

namespace pugixmlplist {

inline bool isWhitespace(std::string_view text) { return text.find_first_not_of(" \t\n\r") == std::string_view::npos; }

inline bool isScalarName(std::string_view name) {
    return name == "string" || name == "integer" || name == "real" || name == "date" || name == "data";
}

// Between elements: whitespace character data only (pugixml has already decoded references).
inline bool isIgnorable(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata && isWhitespace(node.value());
}

// The text of a scalar or key: its character data and CDATA joined; nothing when it has elements.
inline std::optional<std::string> textOf(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) return std::nullopt;
        text += child.value();
    }
    return text;
}

// `depth`: the containers around `element`. Recursive, but bounded by the depth rule.
inline std::optional<engine::PlistValue> readValue(const pugi::xml_node& element, size_t depth) {
    using engine::PlistValue;
    const std::string_view name = element.name();
    if (isScalarName(name)) {
        std::optional<std::string> text = textOf(element);
        if (!text) return std::nullopt;
        return PlistValue::text(std::move(*text));
    }
    if (name == "true" || name == "false") {
        for (const pugi::xml_node& child : element.children()) {
            if (!isIgnorable(child)) return std::nullopt;
        }
        return PlistValue::text(std::string(name));
    }
    const bool dictionary = name == "dict";
    if (!dictionary && name != "array") return std::nullopt;
    if (depth + 1 > engine::PlistDocument::kMaxDepth) return std::nullopt;
    PlistValue result = dictionary ? PlistValue::dictionary() : PlistValue::array();
    std::optional<std::string> key;
    for (const pugi::xml_node& child : element.children()) {
        if (isIgnorable(child)) continue;
        if (child.type() != pugi::node_element) return std::nullopt;
        if (dictionary && !key) {
            if (std::string_view(child.name()) != "key") return std::nullopt;
            key = textOf(child);
            if (!key) return std::nullopt;
            continue;
        }
        std::optional<PlistValue> value = readValue(child, depth + 1);
        if (!value) return std::nullopt;
        if (dictionary) {
            result.set(std::move(*key), std::move(*value));  // a repeated key: first place, last value
            key.reset();
        } else {
            result.append(std::move(*value));
        }
    }
    if (key) return std::nullopt;  // a key without its value
    return result;
}

}  // namespace pugixmlplist

// The property list's value, or nothing where PlistDocument::parse must refuse the bytes too.
inline std::optional<engine::PlistValue> readPlistWithPugixml(const std::string& bytes) {
    if (std::memchr(bytes.data(), '\0', bytes.size())) return std::nullopt;
    // pugixml treats the last byte of a buffer specially (a '<' there goes unnoticed in fragment
    // mode); one space more changes nothing else, since whitespace may follow the document.
    std::string buffer = bytes + ' ';
    pugi::xml_document document;
    // defaults, plus: whitespace-only texts kept (a text of spaces is a text), text at the top level
    // kept (so that it can be refused), the DOCTYPE kept (so that its place can be checked)
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment | pugi::parse_doctype;
    if (!document.load_buffer(buffer.data(), buffer.size(), options, pugi::encoding_utf8)) return std::nullopt;

    pugi::xml_node root;
    bool doctype = false;
    for (const pugi::xml_node& child : document.children()) {
        switch (child.type()) {
            case pugi::node_element:
                if (root) return std::nullopt;
                root = child;
                break;
            case pugi::node_doctype:
                if (doctype || root) return std::nullopt;
                doctype = true;
                break;
            case pugi::node_pcdata:
                if (!pugixmlplist::isWhitespace(child.value())) return std::nullopt;
                break;
            default: return std::nullopt;  // CDATA; comments and processing instructions are not kept
        }
    }
    if (!root || std::string_view(root.name()) != "plist") return std::nullopt;

    pugi::xml_node value;
    for (const pugi::xml_node& child : root.children()) {
        if (pugixmlplist::isIgnorable(child)) continue;
        if (child.type() != pugi::node_element || value) return std::nullopt;
        value = child;
    }
    if (!value) return std::nullopt;
    return pugixmlplist::readValue(value, 0);
}

// `value` with its containers nested deeper than `levels` (itself at level 1) read as empty.
inline engine::PlistValue cutBelow(const engine::PlistValue& value, size_t levels) {
    using engine::PlistValue;
    if (value.isText()) return value;
    PlistValue result = value.isDictionary() ? PlistValue::dictionary() : PlistValue::array();
    if (levels == 0) return result;
    for (const PlistValue::Entry& entry : value.entries()) result.set(entry.first, cutBelow(entry.second, levels - 1));
    for (const PlistValue& item : value.items()) result.append(cutBelow(item, levels - 1));
    return result;
}

// What PlistDocument::parse with a depth and a full entry must read of a file whose full value is
// `value`: the root entries under `fullEntry` whole, everything else cut below `depth`.
inline engine::PlistValue cutAsDepthLimitedRead(const engine::PlistValue& value, size_t depth,
                                                const std::optional<std::string_view>& fullEntry) {
    using engine::PlistValue;
    if (!fullEntry || !value.isDictionary() || depth == 0) return cutBelow(value, depth);
    PlistValue result = PlistValue::dictionary();
    for (const PlistValue::Entry& entry : value.entries()) {
        result.set(entry.first, entry.first == *fullEntry ? entry.second : cutBelow(entry.second, depth - 1));
    }
    return result;
}

// Whether the bytes hold a character reference to NUL, a surrogate or past U+10FFFF. Ours decodes
// the first to a NUL (and refuses it between elements) and leaves the others as written; pugixml
// cuts a text at the NUL (so a "&#0;x" between elements passes) and writes the others out as bytes
// that are not UTF-8. The one place where the readers are meant to differ.
inline bool referencesNoCharacter(const std::string& bytes) {
    for (size_t at = bytes.find("&#"); at != std::string::npos; at = bytes.find("&#", at + 2)) {
        size_t p = at + 2;
        const bool hex = p < bytes.size() && bytes[p] == 'x';
        if (hex) ++p;
        const size_t digits = p;
        uint32_t value = 0;
        for (; p < bytes.size(); ++p) {
            const unsigned char c = static_cast<unsigned char>(bytes[p]);
            if (!(hex ? std::isxdigit(c) : std::isdigit(c))) break;
            const uint32_t digit = std::isdigit(c) ? uint32_t(c - '0') : uint32_t((c | 0x20) - 'a' + 10);
            value = std::min<uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
        }
        if (p == digits || p >= bytes.size() || bytes[p] != ';') continue;
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return true;
    }
    return false;
}

// Whether our reading of `bytes` agrees with pugixml's: the same acceptance and the same value, but
// for the references above, where all that holds is that pugixml accepts what ours accepts.
inline bool agreesWithPugixml(const std::string& bytes, const std::optional<engine::PlistValue>& ours,
                              const std::optional<engine::PlistValue>& reference) {
    if (referencesNoCharacter(bytes)) return !ours || reference;
    return ours == reference;
}

}  // namespace testsupport
