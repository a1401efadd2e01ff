#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace check {

// What a decoder needs to give back exactly the samples that went into a constant-rate stream.
struct StreamFacts {
    int encoderDelay = 0;    // samples the encoder put before the first one
    int encoderPadding = 0;  // samples it put after the last one
    int lowpassHz = 0;
    int qualityIndicator = 0;  // as the Xing header carries it
    // nine bytes, starting with the encoder's name, which decoders look for before the delays
    std::string encoder;
};

// An Info frame (a Xing header for a constant rate, with LAME's extension: the encoder delay and
// padding) to go before the frames of `audio`, for when the encoder could not fit one in a frame of
// the stream's own bitrate: it takes the smallest bitrate of the stream's MPEG version whose frame
// holds it. Nothing when `audio` does not start with a layer III frame.
std::optional<std::string> infoFrameFor(std::string_view audio, const StreamFacts& facts);

}  // namespace check
