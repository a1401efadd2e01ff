/*
 * Reads a zip held in memory starting from its end: the end record gives the number of entries and
 * where the directory begins, and the directory gives each entry's name, sizes, method and local
 * header. read() gathers these without touching the contents. unpack() later goes to one entry's
 * local header, steps over it to the data, and copies or inflates that. Entries hold offsets into
 * the archive's own bytes, so an entry must be unpacked by the archive that listed it.
 */
#include "tools/check/ZipArchive.h"

#include <zlib.h>

#include <climits>

namespace check {

namespace {

constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr size_t kEndLength = 22;
constexpr size_t kMaxComment = 65535;

// Checks no bounds, so the caller makes sure `at + 1` is inside. The unsigned cast keeps a byte
// such as 0x80 from spreading its sign over the higher bits.
uint32_t read16(const std::string& bytes, size_t at) {
    return uint32_t(static_cast<unsigned char>(bytes[at])) | uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

uint32_t read32(const std::string& bytes, size_t at) { return read16(bytes, at) | read16(bytes, at + 2) << 16; }

std::optional<std::string> inflateRaw(std::string_view packed, uint64_t size, std::string& why) {
    if (size > SIZE_MAX / 2) {
        why = "declares a size past what can be unpacked";
        return std::nullopt;
    }
    std::string out(size_t(size), '\0');
    z_stream stream{};
    // Negative window bits mean raw deflate, with no zlib header or checksum, which is how a zip
    // stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        why = "the inflater cannot start";
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const uint64_t written = stream.total_out;
    inflateEnd(&stream);
    // The buffer is exactly the declared size. Data that unpacks to less ends normally and fails
    // on the count; data that unpacks to more runs out of room and is reported as broken.
    if (status != Z_STREAM_END || written != size) {
        why = status == Z_STREAM_END ? "unpacks to another size than it declares" : "its deflated data is broken";
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<ZipArchive> ZipArchive::read(std::string bytes, std::string& why) {
    const auto broken = [&why](const char* reason) {
        why = reason;
        return std::nullopt;
    };
    if (bytes.size() >= UINT32_MAX) return broken("too large for a pack");
    // the end record, looked for backwards over the longest comment it may be followed by
    size_t end = SIZE_MAX;
    if (bytes.size() >= kEndLength) {
        // For 100000 bytes the search runs from 99978 down to 34443, both included. Comparing
        // before the decrement lets it reach 0 in a small file without wrapping.
        const size_t lowest = bytes.size() - kEndLength > kMaxComment ? bytes.size() - kEndLength - kMaxComment : 0;
        for (size_t at = bytes.size() - kEndLength + 1; at-- > lowest;) {
            if (read32(bytes, at) == kEndOfDirectory) {
                end = at;
                break;
            }
        }
    }
    if (end == SIZE_MAX) return broken("not a whole zip: no end of its directory");
    const uint32_t count = read16(bytes, end + 10);
    const uint32_t directoryOffset = read32(bytes, end + 16);
    if (count == 0xFFFF || directoryOffset == 0xFFFFFFFF) return broken("a zip64 archive, which packs are not");

    ZipArchive archive;
    size_t at = directoryOffset;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 46 > bytes.size() || read32(bytes, at) != kDirectoryEntry) {
            return broken("not a whole zip: a broken directory");
        }
        const uint32_t nameLength = read16(bytes, at + 28);
        const uint32_t extraLength = read16(bytes, at + 30);
        const uint32_t commentLength = read16(bytes, at + 32);
        if (at + 46 + nameLength > bytes.size()) return broken("not a whole zip: a broken directory");
        ZipEntry entry;
        entry.name = bytes.substr(at + 46, nameLength);
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        const uint32_t madeBy = read16(bytes, at + 4) >> 8;
        // The upper half of the external attributes is the Unix mode; 0xA1FF masked with 0xF000
        // gives 0xA000, a link.
        const uint32_t mode = read32(bytes, at + 38) >> 16;
        entry.isSymbolicLink = madeBy == 3 && (mode & 0xF000) == 0xA000;  // made on Unix, S_IFLNK
        entry.method = uint16_t(read16(bytes, at + 10));
        entry.compressedSize = read32(bytes, at + 20);
        entry.size = read32(bytes, at + 24);
        entry.localHeader = read32(bytes, at + 42);
        if (entry.size == 0xFFFFFFFF || entry.compressedSize == 0xFFFFFFFF || entry.localHeader == 0xFFFFFFFF) {
            return broken("a zip64 archive, which packs are not");
        }
        archive.m_entries.push_back(std::move(entry));
        at += 46 + size_t(nameLength) + extraLength + commentLength;
    }
    // Moved only now, since the loop above still reads from `bytes`.
    archive.m_bytes = std::move(bytes);
    return archive;
}

std::optional<std::string> ZipArchive::unpack(const ZipEntry& entry, std::string& why) const {
    const uint64_t at = entry.localHeader;
    if (at + 30 > m_bytes.size() || read32(m_bytes, size_t(at)) != kLocalHeader) {
        why = "its local header is missing";
        return std::nullopt;
    }
    // The name and extra lengths are taken from the local header, as its extra field may differ
    // from the directory's. A header at 100 with an 8-byte name and no extra puts the data at 138.
    const uint64_t data = at + 30 + read16(m_bytes, size_t(at) + 26) + read16(m_bytes, size_t(at) + 28);
    if (data + entry.compressedSize > m_bytes.size()) {
        why = "its data runs past the end of the zip";
        return std::nullopt;
    }
    const std::string_view packed(m_bytes.data() + data, size_t(entry.compressedSize));
    if (entry.method == 0) {
        if (entry.compressedSize != entry.size) {
            why = "a stored entry whose sizes differ";
            return std::nullopt;
        }
        return std::string(packed);
    }
    if (entry.method == Z_DEFLATED) return inflateRaw(packed, entry.size, why);
    why = "compressed by method " + std::to_string(entry.method) + ", neither stored nor deflated";
    return std::nullopt;
}

}  // namespace check
