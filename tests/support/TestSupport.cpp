/*
 * Holds the helpers the fixtures share: temporary folders, whole-file reading and writing, PNG
 * files built by hand, and log capture. writePng lays out raw rows, wraps them in an uncompressed
 * zlib stream and passes that to rgbaPng, which adds the signature and chunks. Two different
 * checksums are involved: Adler-32 over the raw rows inside the stream, and CRC-32 over each
 * chunk.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/Log.h"

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "soundboard-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a buffer it may change.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string, not an error.
    bytes << in.rdbuf();
    return bytes.str();
}

namespace {

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xff));
}

void appendChunk(std::string& png, const char* type, const std::string& payload) {
    appendBigEndian(png, uint32_t(payload.size()));
    // The length counts the payload alone, but the CRC covers the type as well.
    const std::string typed = std::string(type, 4) + payload;
    png += typed;
    appendBigEndian(png, crc32(typed));
}

}  // namespace

// The stream is taken as it is, not checked against the size, so a caller can also build a PNG
// whose data does not fit its header.
std::string rgbaPng(uint32_t width, uint32_t height, const std::string& zlibStream) {
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlibStream);
    appendChunk(png, "IEND", "");
    return png;
}

void writePng(const std::string& path, int width, int height, uint32_t rgba) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < width; ++x) {
            for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(char((rgba >> shift) & 0xff));
        }
    }
    // zlib stream of stored blocks
    std::string zlib("\x78\x01", 2);
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so 65535 bytes is its limit. Each starts with a byte
    // that is 1 on the last block, then the length and its complement, low byte first. A 40 x 20
    // image has 20 * (1 + 160) = 3220 raw bytes: one block with 01 94 0c 6b f3.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t length = std::min<size_t>(65535, raw.size() - at);
        zlib.push_back(at + length >= raw.size() ? '\x01' : '\x00');
        zlib.push_back(char(length & 0xff));
        zlib.push_back(char(length >> 8));
        zlib.push_back(char(~length & 0xff));
        zlib.push_back(char((~length >> 8) & 0xff));
        zlib.append(raw, at, length);
        if (raw.empty()) break;
    }
    // Unlike the block lengths, the checksum goes high byte first.
    appendBigEndian(zlib, (b << 16) | a);
    writeFile(path, rgbaPng(uint32_t(width), uint32_t(height), zlib));
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so it has to be removed before m_lines goes.
    engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

// This clears the sink and does not bring back an earlier one, so captures do not nest.
LogCapture::~LogCapture() { engine::setLogSink(nullptr); }

bool LogCapture::contains(const std::string& line) const {
    // A match needs the whole line, not a part of it.
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

}  // namespace testsupport
