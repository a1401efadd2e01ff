/*
 * Walks the chunks of a RIFF WAVE file and turns its sample data into floats, at most 4096 frames
 * at a time, so a long clip is not held in memory whole. streamWav checks the twelve-byte header,
 * then takes chunk after chunk: a format chunk goes through readFormat into a WavFormat, a data
 * chunk is cut into frames that sampleAt converts and the sink receives, and others are skipped.
 * The format has to come before the data, since frame size and conversion depend on it. The first
 * data chunk ends the walk.
 */
#include "tools/check/WavStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace check {

namespace {

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xfffe;
constexpr int kMostChannels = 8;
constexpr long kMostRate = 768000;
constexpr size_t kFramesAChunk = 4096;
// a format chunk is 16 to 40 bytes; one that claims more is not read into memory
constexpr uint32_t kLongestFormatChunk = 1024;

// Lets the unique_ptr in streamWav close the file on each of its many early returns.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Builds a little-endian number from its last byte down, whatever the host's byte order. `count`
// may be 4 at most, or the top bytes are shifted out. The bytes 0x44 0xAC give 0xAC44, which is
// 44100.
uint32_t le(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

struct WavFormat {
    uint16_t encoding = 0;
    int channels = 0;
    long sampleRate = 0;
    int bytesPerSample = 0;
};

// The format chunk's fields, or why they are not a format this reads.
bool readFormat(const std::vector<unsigned char>& chunk, WavFormat& format, std::string& why) {
    // The fields read below end at byte 16, so this keeps those reads inside the vector, for an
    // empty chunk too.
    if (chunk.size() < 16) {
        why = "not a WAV this reads: its format chunk is too short";
        return false;
    }
    format.encoding = static_cast<uint16_t>(le(&chunk[0], 2));
    format.channels = static_cast<int>(le(&chunk[2], 2));
    format.sampleRate = static_cast<long>(le(&chunk[4], 4));
    const uint32_t blockAlign = le(&chunk[12], 2), bits = le(&chunk[14], 2);
    // the sub-format's first two bytes are the encoding
    if (format.encoding == kExtensible && chunk.size() >= 26)
        format.encoding = static_cast<uint16_t>(le(&chunk[24], 2));
    format.bytesPerSample = static_cast<int>(bits / 8);
    // An extensible chunk too short to hold a sub-format still has the extensible encoding here
    // and is refused. So are 12-bit samples, whose byte count above was rounded down.
    const bool pcm = format.encoding == kPcm && bits % 8 == 0 && bits >= 8 && bits <= 32;
    const bool floats = format.encoding == kFloat && (bits == 32 || bits == 64);
    if (!pcm && !floats) {
        why = "not a WAV this reads: encoding " + std::to_string(format.encoding) + " of " + std::to_string(bits) +
              " bits, not integer PCM of 8 to 32 bits or 32- or 64-bit floats";
        return false;
    }
    // streamWav steps through the data by channels times sample bytes, so the declared block must
    // be that product: 4 for 16-bit stereo. Where long has 32 bits, a huge rate has turned
    // negative and fails the lower bound.
    if (format.channels < 1 || format.channels > kMostChannels || format.sampleRate < 1 ||
        format.sampleRate > kMostRate || blockAlign != static_cast<uint32_t>(format.channels * format.bytesPerSample)) {
        why = "damaged WAV: " + std::to_string(format.channels) + " channels at " + std::to_string(format.sampleRate) +
              " Hz in blocks of " + std::to_string(blockAlign) + " bytes";
        return false;
    }
    return true;
}

float sampleAt(const unsigned char* bytes, const WavFormat& format) {
    if (format.encoding == kFloat) {
        if (format.bytesPerSample == 4) {
            float value;
            std::memcpy(&value, bytes, sizeof value);
            return value;
        }
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return static_cast<float>(value);
    }
    // 8-bit WAV is unsigned, wider ones signed
    if (format.bytesPerSample == 1) return (static_cast<float>(bytes[0]) - 128.0f) / 128.0f;
    const int bits = format.bytesPerSample * 8;
    // Shifting the sample to the top of 32 bits puts its sign bit in place, so one divisor serves
    // all widths. For 16 bits, 0x4000 becomes 0x40000000, and over 2^31 that is 0.5.
    const auto value = static_cast<int32_t>(le(bytes, format.bytesPerSample) << (32 - bits));
    return static_cast<float>(value / 2147483648.0);
}

}  // namespace

// The length is tested first because compare throws when its start lies past the end of the
// string. Bytes 4 to 7, the RIFF size, are not looked at.
bool looksLikeWav(const std::string& head) {
    return head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
}

bool streamWav(const std::string& path, const SampleSink& sink, std::string& why) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rbe"));
    if (!file) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    unsigned char header[12];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
        !looksLikeWav(std::string(reinterpret_cast<char*>(header), sizeof header))) {
        why = "not a WAV: no RIFF WAVE header";
        return false;
    }
    WavFormat format;
    bool haveFormat = false;
    // Left only by returning: a file that ends before a data chunk fails the header read below.
    for (;;) {
        unsigned char chunkHeader[8];
        if (std::fread(chunkHeader, 1, sizeof chunkHeader, file.get()) != sizeof chunkHeader) {
            why = "not a WAV this reads: no data chunk in it";
            return false;
        }
        const uint32_t size = le(chunkHeader + 4, 4);
        if (std::memcmp(chunkHeader, "fmt ", 4) == 0) {
            if (size > kLongestFormatChunk) {
                why = "damaged WAV: a format chunk of " + std::to_string(size) + " bytes";
                return false;
            }
            std::vector<unsigned char> chunk(size);
            if (std::fread(chunk.data(), 1, size, file.get()) != size) {
                why = "cut short: its format chunk is incomplete";
                return false;
            }
            if (!readFormat(chunk, format, why)) return false;
            haveFormat = true;
            // Left unread, the pad byte would be taken for the first letter of the next chunk's
            // name.
            if (size % 2 != 0) std::fgetc(file.get());
            continue;
        }
        if (std::memcmp(chunkHeader, "data", 4) != 0) {
            // chunks are padded to an even length
            if (std::fseek(file.get(), static_cast<long>(size) + (size % 2), SEEK_CUR) != 0) {
                why = "cut short: a chunk runs past its end";
                return false;
            }
            continue;
        }
        if (!haveFormat) {
            why = "not a WAV this reads: its data comes before its format";
            return false;
        }
        const size_t frameBytes = static_cast<size_t>(format.channels * format.bytesPerSample);
        // An empty data chunk passes, and the function then succeeds without calling the sink.
        if (size % frameBytes != 0) {
            why = "damaged WAV: its data chunk of " + std::to_string(size) + " bytes is not whole frames";
            return false;
        }
        std::vector<unsigned char> bytes(kFramesAChunk * frameBytes);
        std::vector<float> samples(kFramesAChunk * static_cast<size_t>(format.channels));
        for (size_t left = size / frameBytes; left > 0;) {
            const size_t frames = std::min(left, kFramesAChunk);
            const size_t read = std::fread(bytes.data(), frameBytes, frames, file.get());
            if (read != frames) {
                // Frames delivered earlier plus those just read. With 4-byte frames and 40000
                // bytes promised, a second read that gets 1000 frames reports (10000 - 5904 +
                // 1000) * 4 = 20384. The sink has already had the earlier 4096 frames, so a caller
                // must expect false after some output.
                why = "cut short: its header promises " + std::to_string(size) + " bytes of data, the file holds " +
                      std::to_string((size / frameBytes - left + read) * frameBytes);
                return false;
            }
            for (size_t i = 0; i < frames * static_cast<size_t>(format.channels); ++i) {
                samples[i] = sampleAt(&bytes[i * static_cast<size_t>(format.bytesPerSample)], format);
            }
            sink(format.sampleRate, format.channels, samples.data(), frames);
            left -= frames;
        }
        return true;
    }
}

}  // namespace check
