/*
 * Adds up the playing time by stepping from one MPEG frame header to the next, without decoding
 * sound. The file is read into memory whole and a leading ID3v2 tag is skipped. Each accepted
 * header gives the frame's duration and the length to jump.
 */
#include "engine/audio/Mp3Duration.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

struct FrameHeader {
    size_t length;
    int samples;
    int sampleRate;
};

// Reads three bytes from p, which the caller's bound of four covers.
std::optional<FrameHeader> frameAt(const unsigned char* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (p[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (p[1] >> 1) & 3;    // 1: layer III
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    // Reserved values are refused, and so is bitrate index 0, free format, whose header does not
    // give the length.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    static const int mpeg1Bitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int mpeg2Bitrates[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int rates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? mpeg1Bitrates : mpeg2Bitrates)[bitrateIndex] * 1000;
    // The table holds MPEG-1 rates; MPEG-2 halves them and MPEG-2.5 quarters them, so 44100
    // becomes 22050 or 11025.
    const int sampleRate = rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int samples = mpeg1 ? 1152 : 576;
    // For MPEG-1 at 128 kbit/s and 44100 Hz: 1152 / 8 * 128000 / 44100 gives 417 bytes, or 418
    // with padding. Such a frame lasts about 0.026 seconds.
    const size_t length = size_t(samples / 8 * bitrate / sampleRate + padding);
    return FrameHeader{length, samples, sampleRate};
}

}  // namespace

std::optional<double> mp3Duration(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::optional<std::string> bytes(std::in_place, std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    const size_t size = bytes->size();
    size_t at = 0;
    // an ID3v2 tag first: ten bytes of header and a size in 7-bit groups
    if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // Seven bits per byte: size bytes 0, 0, 2, 1 make 2 * 128 + 1 = 257, so the search starts
        // at 267.
        at = 10 + ((size_t(data[6]) << 21) | (size_t(data[7]) << 14) | (size_t(data[8]) << 7) | data[9]);
    }
    double seconds = 0;
    bool found = false;
    // A tag size beyond the file ends the loop at once. A last frame cut short counts in full,
    // since just its header is needed.
    while (at + 4 <= size) {
        const std::optional<FrameHeader> frame = frameAt(data + at);
        if (!frame || frame->length < 4) {
            ++at;  // resynchronise on the next header
            continue;
        }
        seconds += double(frame->samples) / frame->sampleRate;
        found = true;
        at += frame->length;
    }
    if (!found) return std::nullopt;
    return seconds;
}

}  // namespace engine
