/*
 * Splits an MP3 into its tags and audio and tells whether its bitrate varies, reading headers
 * without decoding. The tags are found first, because the walk over the frames must start after
 * one and stop before the other. A rate header in the first frame can settle the question;
 * otherwise the walk compares the frames' bitrates until two differ or no whole frame is left.
 */
#include "tools/check/Mp3Layout.h"

#include <cstdint>

#include "tools/check/MpegFrame.h"

namespace check {

namespace {

constexpr size_t Id3v1Bytes = 128;
// Xing header flags
constexpr uint32_t HasFrames = 1, HasBytes = 2, HasToc = 4, HasQuality = 8;

// Needs at least four bytes, which the callers check. The cast stops bytes above 0x7f from being
// sign-extended.
uint32_t bigEndian32(std::string_view bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

size_t id3v2Bytes(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) {
        // the size is synchsafe: a set high bit is no ID3v2 header
        if (static_cast<unsigned char>(bytes[i]) & 0x80) return 0;
        // Seven bits a byte: 00 00 02 01 is 2 * 128 + 1 = 257.
        size = (size << 7) | static_cast<unsigned char>(bytes[i]);
    }
    const bool footer = (static_cast<unsigned char>(bytes[5]) & 0x10) != 0;
    // The stored size leaves out the 10-byte header and the footer, so 257 becomes 267, or 277
    // with a footer.
    size += footer ? 20 : 10;
    // A tag said to be longer than the file counts as none.
    return size <= bytes.size() ? size : 0;
}

// Reads the first frame's Xing or VBRI header into `layout`; true when the frame is such a header
// (and so no audio of its own).
bool readRateHeader(std::string_view frame, const MpegFrame& header, Mp3Layout& layout) {
    const size_t at = header.sideInfoEnd();
    // VBRI sits at a fixed offset, whereas Xing follows the side info, whose length varies.
    if (frame.size() >= 36 + 4 && frame.substr(36, 4) == "VBRI") {
        layout.variableBitrate = true;
        return true;
    }
    if (frame.size() < at + 8) return false;
    const std::string_view id = frame.substr(at, 4);
    if (id != "Xing" && id != "Info") return false;
    layout.variableBitrate = id == "Xing";
    const uint32_t flags = bigEndian32(frame.substr(at + 4));
    // Each optional field takes room only when flagged; with all three, quality lies 116 bytes
    // after the id.
    const size_t quality =
        at + 8 + (flags & HasFrames ? 4 : 0) + (flags & HasBytes ? 4 : 0) + (flags & HasToc ? 100 : 0);
    if (layout.variableBitrate && (flags & HasQuality) && frame.size() >= quality + 4) {
        // written as 100 - 10 * VBR quality - the encoder's algorithm quality (0..9)
        const uint32_t written = bigEndian32(frame.substr(quality));
        // 78 gives (100 - 78) / 10 = 2, the division dropping the algorithm's part. Above 100 the
        // unsigned subtraction would wrap.
        if (written <= 100) layout.vbrQuality = static_cast<int>((100 - written) / 10);
    }
    return true;
}

}  // namespace

Mp3Layout readMp3Layout(std::string_view bytes) {
    Mp3Layout layout;
    layout.id3v2 = bytes.substr(0, id3v2Bytes(bytes));
    // Counting the leading tag's size keeps the two tags from overlapping.
    if (bytes.size() >= layout.id3v2.size() + Id3v1Bytes && bytes.substr(bytes.size() - Id3v1Bytes, 3) == "TAG")
        layout.id3v1 = bytes.substr(bytes.size() - Id3v1Bytes);

    std::string_view audio =
        bytes.substr(layout.id3v2.size(), bytes.size() - layout.id3v2.size() - layout.id3v1.size());
    bool first = true;
    // Zero until an audio frame has been seen.
    int bitrate = 0;
    while (std::optional<MpegFrame> header = readMpegFrame(audio)) {
        const size_t size = header->bytes();
        // A size below a header's four bytes could stall the walk, and a frame cut short is not
        // judged.
        if (size < 4 || size > audio.size()) break;
        const std::string_view frame = audio.substr(0, size);
        audio.remove_prefix(size);
        if (first && readRateHeader(frame, *header, layout)) {
            // An Info frame is passed over without noting its bitrate, which may differ from the
            // stream's, as infoFrameFor's can. The frames after it are still compared.
            if (layout.variableBitrate) break;
            first = false;
            continue;
        }
        first = false;
        if (bitrate != 0 && header->bitrateKbps != bitrate) {
            layout.variableBitrate = true;
            break;
        }
        bitrate = header->bitrateKbps;
    }
    return layout;
}

}  // namespace check
