#include "tools/check/PackRules.h"

#include <optional>
#include <set>

namespace check {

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
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = slash + 1;
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
    return out;
}

// The path an entry unpacks under, or nothing when the host refuses its name, and then why.
std::optional<std::string> containedPath(const std::string& name, std::string& why) {
    if (name.rfind('/', 0) == 0 || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        why = "a name that is not a relative path";
        return std::nullopt;
    }
    const std::vector<std::string> parts = partsOf(name);
    for (const std::string& part : parts) {
        if (part == "..") {
            why = "a name that climbs out";
            return std::nullopt;
        }
    }
    if (parts.empty()) {
        why = "a name that is not a relative path";
        return std::nullopt;
    }
    if (isReservedTopName(parts.front())) {
        why = "a name the app keeps for itself";
        return std::nullopt;
    }
    return joined(parts);
}

}  // namespace

PackLimits hostPackLimits() {
    return {SOUNDBOARD_PACK_MAX_FILES, SOUNDBOARD_PACK_MAX_BYTES, SOUNDBOARD_PACK_MAX_RATIO};
}

bool isReservedTopName(const std::string& top) {
    static const char* const kKept[] = {"gameSettings.plist", "download.plist", "host.properties", "analytics.jsonl",
                                        "outbox"};
    if (isTemporaryName(top)) return true;
    for (const std::string kept : kKept) {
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
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name != "." &&
           name != "..";
}

std::vector<PackRefusal> packRefusals(const ZipArchive& archive, const PackLimits& limits) {
    std::vector<PackRefusal> refusals;
    const std::vector<ZipEntry>& entries = archive.entries();
    if (entries.size() > limits.maxFiles) {
        refusals.push_back(
            {"", std::to_string(entries.size()) + " files and folders, more than " + std::to_string(limits.maxFiles)});
    }
    std::set<std::string> names;
    uint64_t declared = 0;
    bool tooMany = false;
    for (const ZipEntry& entry : entries) {
        if (entry.isSymbolicLink) refusals.push_back({entry.name, "a symbolic link"});
        std::string why;
        const std::optional<std::string> path = containedPath(entry.name, why);
        if (!path) {
            refusals.push_back({entry.name, why});
        } else if (!names.insert(*path).second) {
            refusals.push_back({entry.name, "a name that comes twice"});
        }
        if (entry.isDirectory) continue;
        declared += entry.size;
        if (declared > limits.maxBytes && !tooMany) {
            tooMany = true;
            refusals.push_back({"", "declares more than " + std::to_string(limits.maxBytes) + " unpacked bytes"});
        }
        if (entry.size > limits.maxRatio * entry.compressedSize) {
            refusals.push_back({entry.name, "compressed more than " + std::to_string(limits.maxRatio) + " to 1"});
        }
    }
    return refusals;
}

}  // namespace check
