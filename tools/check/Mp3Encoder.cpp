#include "tools/check/Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>
#include <vector>

#include "tools/check/Mp3InfoFrame.h"

namespace check {

namespace {

struct EncoderDeleter {
    void operator()(lame_global_flags* encoder) const { lame_close(encoder); }
};

}  // namespace

std::optional<std::string> encodeMp3(const Mp3Clip& clip, std::string& why, std::optional<int> vbrQuality) {
    if (clip.channels != 1 && clip.channels != 2) {
        why = "LAME encodes one or two channels, not " + std::to_string(clip.channels);
        return std::nullopt;
    }
    std::unique_ptr<lame_global_flags, EncoderDeleter> encoder(lame_init());
    if (!encoder) {
        why = "LAME cannot start";
        return std::nullopt;
    }
    lame_t lame = encoder.get();
    lame_set_num_channels(lame, clip.channels);
    lame_set_in_samplerate(lame, static_cast<int>(clip.sampleRate));
    lame_set_out_samplerate(lame, static_cast<int>(clip.sampleRate));
    lame_set_mode(lame, clip.channels == 1 ? MONO : JOINT_STEREO);
    if (vbrQuality) {
        lame_set_VBR(lame, vbr_default);
        lame_set_VBR_quality(lame, static_cast<float>(*vbrQuality));
    } else {
        lame_set_VBR(lame, vbr_off);
        lame_set_brate(lame, clip.bitrateKbps);
    }
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_quality(lame, 2);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        why = "LAME refuses " + std::to_string(clip.sampleRate) + " Hz at " + std::to_string(clip.bitrateKbps) +
              " kbit/s";
        return std::nullopt;
    }

    const size_t frames = clip.samples.size() / static_cast<size_t>(clip.channels);
    // LAME's own bound on what encoding writes, and as much again for what flushing does
    std::vector<unsigned char> mp3(frames + frames / 4 + 2 * 7200);
    const float* pcm = clip.samples.data();
    const int count = static_cast<int>(frames);
    const int size = static_cast<int>(mp3.size());
    // the interleaved call reads two channels whatever the count, so mono goes through the other
    int written = clip.channels == 2 ? lame_encode_buffer_interleaved_ieee_float(lame, pcm, count, mp3.data(), size)
                                     : lame_encode_buffer_ieee_float(lame, pcm, pcm, count, mp3.data(), size);
    if (written < 0) {
        why = "LAME fails to encode (" + std::to_string(written) + ")";
        return std::nullopt;
    }
    const int flushed = lame_encode_flush(lame, mp3.data() + written, size - written);
    if (flushed < 0) {
        why = "LAME fails to finish (" + std::to_string(flushed) + ")";
        return std::nullopt;
    }
    written += flushed;
    std::string stream(reinterpret_cast<const char*>(mp3.data()), static_cast<size_t>(written));
    // the first frame was a placeholder for the tag, known only now
    std::vector<unsigned char> tag(8192);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= stream.size()) {
        stream.replace(0, tagSize, reinterpret_cast<const char*>(tag.data()), tagSize);
        return stream;
    }
    // at a low constant rate the tag does not fit in a frame of the stream's bitrate, so LAME
    // leaves it out; without it the clip would decode late and long
    const StreamFacts facts{lame_get_encoder_delay(lame), lame_get_encoder_padding(lame), lame_get_lowpassfreq(lame),
                            100 - 10 * lame_get_VBR_q(lame) - lame_get_quality(lame),
                            std::string("LAME") + get_lame_short_version()};
    const std::optional<std::string> info = infoFrameFor(stream, facts);
    if (!info) {
        why = "LAME wrote no MPEG frame to tag";
        return std::nullopt;
    }
    return *info + stream;
}

}  // namespace check
