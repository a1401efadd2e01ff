#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// One entry of a zip's central directory.
struct ZipEntry {
    std::string name;             // as stored (UTF-8 in the packs the app reads)
    bool isDirectory = false;     // the name ends with '/'
    bool isSymbolicLink = false;  // made on Unix with the mode of a link
    uint64_t size = 0;            // as the directory declares it
    uint64_t compressedSize = 0;
    uint16_t method = 0;
    uint64_t localHeader = 0;
};

// A zip archive in memory, read by its central directory the way the desktop host reads a pack;
// an entry's bytes are unpacked when asked for (stored or deflated entries).
class ZipArchive {
public:
    // Nothing when the bytes are not a whole zip, and then `why` says what is wrong.
    static std::optional<ZipArchive> read(std::string bytes, std::string& why);

    const std::vector<ZipEntry>& entries() const { return m_entries; }
    // The entry's content; nothing when it cannot be unpacked, and then `why` says why.
    std::optional<std::string> unpack(const ZipEntry& entry, std::string& why) const;

private:
    ZipArchive() = default;
    std::string m_bytes;
    std::vector<ZipEntry> m_entries;
};

}  // namespace check
