#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace check {

// What the four header bytes of an MPEG layer III frame say.
struct MpegFrame {
    // 1 for MPEG-1, 2 for MPEG-2 and MPEG-2.5 (half the samples a frame)
    int version = 1;
    int bitrateIndex = 0;
    int bitrateKbps = 0;
    long sampleRate = 0;
    bool mono = false;
    bool padded = false;

    size_t samplesPerFrame() const { return version == 1 ? 1152 : 576; }
    // the bytes of the frame at this header's bitrate, header included
    size_t bytes() const { return bytesAt(bitrateKbps) + (padded ? 1 : 0); }
    size_t bytesAt(int kbps) const;
    // where the side information ends and a Xing, Info or LAME tag may start, from the header on
    size_t sideInfoEnd() const;
};

// The frame whose header starts `bytes`; nothing for anything but a layer III header of a
// bitrate the format lists (free format included as none).
std::optional<MpegFrame> readMpegFrame(std::string_view bytes);

// The bitrate of `version` for a bitrate index 1..14.
int layer3Kbps(int version, int bitrateIndex);

}  // namespace check
