#pragma once

#include <optional>
#include <string_view>

namespace check {

// What an MP3 file holds besides the audio a decoder gives back: its tags, and how its bitrate goes.
struct Mp3Layout {
    // the ID3v2 block at the start and the ID3v1 tag at the end, as they are; empty when there is none
    std::string_view id3v2;
    std::string_view id3v1;
    // a Xing or VBRI header, or frames of more than one bitrate
    bool variableBitrate = false;
    // the LAME VBR quality (0 best .. 9) its Xing header gives, when it gives one
    std::optional<int> vbrQuality;
};

// The layout of the MP3 file of these bytes (views into them); what cannot be read is left out.
Mp3Layout readMp3Layout(std::string_view bytes);

}  // namespace check
