/*
 * Decodes the four-byte header of a layer III frame: readMpegFrame turns its bits into an
 * MpegFrame, from which the size methods compute, and by refusing reserved rates it leaves them a
 * nonzero sample rate to divide by.
 */
#include "tools/check/MpegFrame.h"

namespace check {

namespace {

constexpr int Mpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int Mpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
// by the header's version bits: MPEG-2.5, reserved, MPEG-2, MPEG-1
constexpr long SampleRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

}  // namespace

int layer3Kbps(int version, int bitrateIndex) {
    if (bitrateIndex < 1 || bitrateIndex > 14) return 0;
    return version == 1 ? Mpeg1Kbps[bitrateIndex] : Mpeg2Kbps[bitrateIndex];
}

size_t MpegFrame::bytesAt(int kbps) const {
    // Dividing last keeps the precision, and the result rounds down: MPEG-1 at 128 kbps and 44100
    // Hz gives 144 * 1000 * 128 / 44100 = 417, to which bytes() adds any padding byte.
    return static_cast<size_t>(samplesPerFrame() / 8 * 1000 * static_cast<long>(kbps) / sampleRate);
}

size_t MpegFrame::sideInfoEnd() const {
    if (version == 1) return 4 + (mono ? 17 : 32);
    return 4 + (mono ? 9 : 17);
}

std::optional<MpegFrame> readMpegFrame(std::string_view bytes) {
    if (bytes.size() < 4) return std::nullopt;
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const int versionBits = (byte(1) >> 3) & 3;
    const int layerBits = (byte(1) >> 1) & 3;
    const int bitrateIndex = byte(2) >> 4;
    const int rateIndex = (byte(2) >> 2) & 3;
    if (byte(0) != 0xff || (byte(1) & 0xe0) != 0xe0 || versionBits == 1 || layerBits != 1 || rateIndex == 3)
        return std::nullopt;
    MpegFrame frame;
    frame.version = versionBits == 3 ? 1 : 2;
    frame.bitrateIndex = bitrateIndex;
    frame.bitrateKbps = layer3Kbps(frame.version, bitrateIndex);
    // Bitrate index 0 (free format) and 15 both come back as 0, so a frame returned has a known
    // length.
    if (frame.bitrateKbps == 0) return std::nullopt;
    frame.sampleRate = SampleRates[versionBits][rateIndex];
    frame.mono = (byte(3) >> 6) == 3;
    frame.padded = (byte(2) & 2) != 0;
    return frame;
}

}  // namespace check
