/*
 * Judges names by their text alone, without looking at the disk, and keeps no state. containedPath
 * is the full test for an entry of a pack: it checks the raw name, splits it into parts, checks
 * those, and joins them again into the path to use. The reserved-name test looks only at the first
 * part, and normalisedName shares the same splitting and joining but refuses nothing.
 */
#include "core/packs/PackNames.h"

#include <cstdint>
#include <vector>

namespace packs {

namespace {

// the host's names in the writable directory: its temporary ones start or end so
bool isTemporaryName(const std::string& name) {
    const std::string suffix = ".part";
    return name.rfind(".pack-", 0) == 0 ||
           (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
}

std::vector<std::string> partsOf(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs once more when `start` equals the size, so "a/" gives "a" and an empty part that is
    // dropped. A ".." is kept for containedPath to refuse.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = slash + 1;
    }
    return parts;
}

// well-formed UTF-8: the catalogue names files so, and the host moves them by such names
bool isUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length; 0 marks a byte that cannot start a character,
        // such as a continuation byte.
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the lead byte's payload bits: for length 2 it is 0x1F, so C3 A9 becomes 3
        // << 6 | 0x29, which is 0xE9.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return false;
            code = code << 6 | (next & 0x3F);
        }
        // The smallest code each length may carry, indexed by length. C0 AF decodes to 0x2F, below
        // 0x80, so a slash spelt in two bytes is refused.
        static const uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
    return out;
}

}  // namespace

bool isReservedTopName(const std::string& top) {
    static const char* const kKept[] = {"gameSettings.plist", "download.plist", "host.properties", "analytics.jsonl",
                                        "outbox"};
    if (isTemporaryName(top)) return true;
    for (const std::string kept : kKept) {
        // The added dot makes "download.plist.bak" reserved but not "download.plists".
        if (top == kept || top.rfind(kept + ".", 0) == 0) return true;
    }
    return false;
}

std::string normalisedName(const std::string& name) {
    // most names are plain: one part, neither empty nor "."
    if (name.find('/') == std::string::npos && !name.empty() && name != ".") return name;
    return joined(partsOf(name));
}

bool isPlainArchiveName(const std::string& name) {
    // The explicit length 3 keeps the zero byte in the set; without it the string would end before
    // that byte.
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name != "." &&
           name != "..";
}

std::optional<std::string> containedPath(const std::string& name, std::string& why) {
    // Has to look at the raw name, since splitting drops the empty part before a leading slash and
    // "/a" would pass as "a".
    if (name.rfind('/', 0) == 0 || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        why = "a name that is not a relative path";
        return std::nullopt;
    }
    if (!isUtf8(name)) {
        why = "a name that is not UTF-8";
        return std::nullopt;
    }
    const std::vector<std::string> parts = partsOf(name);
    for (const std::string& part : parts) {
        if (part == "..") {
            why = "a name that climbs out";
            return std::nullopt;
        }
        if (part.size() > kMaxNamePartBytes) {
            why = "a name with a part longer than " + std::to_string(kMaxNamePartBytes) + " bytes";
            return std::nullopt;
        }
    }
    // Reached by "", "." or "./"; it must come before parts.front(), which needs at least one
    // part.
    if (parts.empty()) {
        why = "a name that is not a relative path";
        return std::nullopt;
    }
    if (isReservedTopName(parts.front())) {
        why = "a name the app keeps for itself";
        return std::nullopt;
    }
    std::string path = joined(parts);
    // Measured after normalising, so dropped "./" parts do not count.
    if (path.size() > kMaxNameBytes) {
        why = "a name longer than " + std::to_string(kMaxNameBytes) + " bytes";
        return std::nullopt;
    }
    return path;
}

}  // namespace packs
