/*
 * Builds one layer III frame that holds no sound, only facts about the stream it precedes. It
 * walks the given audio to count frames, picks a bitrate whose frame has room, then appends
 * header, Xing fields and LAME extension in turn. The fields have no offsets of their own: the
 * order and width of the appends is the layout, so a change to one moves all that follow.
 */
#include "tools/check/Mp3InfoFrame.h"

#include <algorithm>
#include <cstdint>

#include "tools/check/MpegFrame.h"

namespace check {

namespace {

// frames, bytes, table of contents, quality
constexpr uint32_t XingFlags = 0x0f;
constexpr size_t XingBytes = 4 + 4 + 4 + 4 + 100 + 4;
// The appends from the encoder name to the last CRC must add up to this: 9+1+1+9+1+3+4+4+2+2 = 36.
constexpr size_t LameExtensionBytes = 36;
constexpr unsigned char ConstantRate = 1;

// Writes the low `bytes` bytes, highest first, and drops anything above them.
void putBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// the CRC-16 the extension carries (polynomial 0x8005, reflected, from 0)
uint16_t crc16(std::string_view bytes) {
    uint16_t crc = 0;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>(crc & 1 ? (crc >> 1) ^ 0xa001 : crc >> 1);
    }
    return crc;
}

}  // namespace

std::optional<std::string> infoFrameFor(std::string_view audio, const StreamFacts& facts) {
    const std::optional<MpegFrame> first = readMpegFrame(audio);
    if (!first) return std::nullopt;
    uint32_t frames = 0;
    // Counts whole frames only; one that runs past the end of `audio` ends the walk uncounted.
    for (std::string_view rest = audio; const std::optional<MpegFrame> frame = readMpegFrame(rest);) {
        if (frame->bytes() > rest.size()) break;
        rest.remove_prefix(frame->bytes());
        ++frames;
    }
    const size_t needed = first->sideInfoEnd() + XingBytes + LameExtensionBytes;
    // Index 0 means free format and 15 is not allowed, so the search stays in 1..14. If the side
    // info ends at byte 36, 36+120+36 = 192 bytes are needed: at 44.1 kHz in MPEG-1, 56 kbit/s
    // gives 182 and 64 gives 208, so index 5 is taken.
    int index = 1;
    while (index < 14 && first->bytesAt(layer3Kbps(first->version, index)) < needed) ++index;
    const size_t size = first->bytesAt(layer3Kbps(first->version, index));
    if (size < needed) return std::nullopt;

    std::string frame;
    // the stream's own header at the bitrate chosen, unpadded, without a CRC
    frame.push_back(audio[0]);
    frame.push_back(static_cast<char>(audio[1] | 1));
    // Keeps the sample rate bits and clears padding: 0x92 with index 5 becomes 0x50.
    frame.push_back(static_cast<char>((index << 4) | (audio[2] & 0x0c)));
    frame.push_back(static_cast<char>(audio[3] & 0xcf));
    // Zeroed side info makes the frame silent for a decoder that does not know the tag.
    frame.resize(first->sideInfoEnd(), '\0');

    // Includes this frame's own size, whereas `frames` leaves it out.
    const auto streamBytes = static_cast<uint32_t>(size + audio.size());
    frame += "Info";
    putBigEndian(frame, XingFlags, 4);
    putBigEndian(frame, frames, 4);
    putBigEndian(frame, streamBytes, 4);
    // a constant rate seeks in proportion
    for (int percent = 0; percent < 100; ++percent) frame.push_back(static_cast<char>(percent * 256 / 100));
    putBigEndian(frame, static_cast<uint32_t>(facts.qualityIndicator), 4);

    std::string encoder = facts.encoder;
    // Cut or padded to nine bytes, so that the fields after it stay in place.
    encoder.resize(9, ' ');
    frame += encoder;
    frame.push_back(static_cast<char>(ConstantRate));
    frame.push_back(static_cast<char>(std::min(255, facts.lowpassHz / 100)));
    frame.append(4 + 2 + 2 + 1, '\0');  // no peak, no replay gains, no encoding flags
    frame.push_back(static_cast<char>(std::min(255, first->bitrateKbps)));
    // Two 12-bit numbers share three bytes: delay 576 and padding 1000 give 24 03 e8. The clamp
    // keeps one from spilling into the other.
    putBigEndian(frame,
                 static_cast<uint32_t>(std::clamp(facts.encoderDelay, 0, 0xfff)) << 12 |
                     static_cast<uint32_t>(std::clamp(facts.encoderPadding, 0, 0xfff)),
                 3);
    frame.append(1 + 1 + 2, '\0');  // no misc flags, mp3gain or preset
    putBigEndian(frame, streamBytes, 4);
    putBigEndian(frame, crc16(audio), 2);
    // Covers every byte written so far, so it must follow all other fields.
    putBigEndian(frame, crc16(frame), 2);
    frame.resize(size, '\0');
    return frame;
}

}  // namespace check
