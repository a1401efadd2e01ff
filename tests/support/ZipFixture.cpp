/*
 * Builds a zip archive in memory, as one string. Each item goes straight into `out` as a local
 * header, its name and its bytes, while its central directory record gathers in `directory`,
 * because that record has to carry the offset where the local header began. The directory and the
 * end record come last, once the directory's own offset and length are known. Numbers pass through
 * put16 and put32, lowest byte first as the format wants.
 */
#include "tests/support/ZipFixture.h"

#include <zlib.h>

#include <cstdint>

namespace testsupport {

namespace {

void put16(std::string& out, uint32_t value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

// Sizes, offsets and counts are cut to the 32 and 16 bit fields without a check, so this suits
// small archives.
std::string zipOf(const std::vector<ZipItem>& items) {
    std::string out, directory;
    for (const ZipItem& item : items) {
        const uint32_t offset = uint32_t(out.size());
        const uint32_t crc =
            uint32_t(crc32(0, reinterpret_cast<const Bytef*>(item.bytes.data()), uInt(item.bytes.size())));
        const uint32_t size = uint32_t(item.bytes.size());
        put32(out, 0x04034b50);
        for (uint32_t field : {20u, 0u, 0u, 0u, 0x21u}) put16(out, field);  // version, flags, stored, time, date
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, uint32_t(item.name.size()));
        put16(out, 0);
        out += item.name + item.bytes;

        put32(directory, 0x02014b50);
        put16(directory, 3u << 8 | 20u);  // made on Unix
        for (uint32_t field : {20u, 0u, 0u, 0u, 0x21u}) put16(directory, field);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, uint32_t(item.name.size()));
        for (uint32_t field : {0u, 0u, 0u, 0u}) put16(directory, field);  // extra, comment, disk, attributes
        // The Unix mode belongs in the upper half of the external attributes: 0100644 is 0x81A4
        // and goes out as 0x81A40000. The name is asked for its last character unless the item is
        // a link, so it must not be empty.
        const uint32_t mode = item.symbolicLink ? 0120777 : (item.name.back() == '/' ? 040755 : 0100644);
        put32(directory, mode << 16);
        put32(directory, offset);
        directory += item.name;
    }
    const uint32_t directoryOffset = uint32_t(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(items.size()));
    put16(out, uint32_t(items.size()));
    put32(out, uint32_t(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

}  // namespace testsupport
