#include "tools/check/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <vector>

#include "tools/check/Mp3InfoFrame.h"

namespace check {

namespace {

// frames handed to LAME at once, which bounds its output buffer
constexpr size_t ChunkFrames = 4096;
// more than a frame at any rate, so the first frame is whole in it
constexpr size_t StartBytes = 8192;

}  // namespace

std::unique_ptr<Mp3Encoder> Mp3Encoder::open(long sampleRate, int channels, int bitrateKbps,
                                             std::optional<int> vbrQuality, std::string& why) {
    if (channels != 1 && channels != 2) {
        why = "LAME encodes one or two channels, not " + std::to_string(channels);
        return nullptr;
    }
    lame_t lame = lame_init();
    if (!lame) {
        why = "LAME cannot start";
        return nullptr;
    }
    std::unique_ptr<Mp3Encoder> encoder(new Mp3Encoder(lame, channels));
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, static_cast<int>(sampleRate));
    lame_set_out_samplerate(lame, static_cast<int>(sampleRate));
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    if (vbrQuality) {
        lame_set_VBR(lame, vbr_default);
        lame_set_VBR_quality(lame, static_cast<float>(*vbrQuality));
    } else {
        lame_set_VBR(lame, vbr_off);
        lame_set_brate(lame, bitrateKbps);
    }
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_quality(lame, 2);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        why = "LAME refuses " + std::to_string(sampleRate) + " Hz at " + std::to_string(bitrateKbps) + " kbit/s";
        return nullptr;
    }
    return encoder;
}

Mp3Encoder::Mp3Encoder(lame_global_struct* lame, int channels) : m_lame(lame), m_channels(channels) {}

Mp3Encoder::~Mp3Encoder() { lame_close(m_lame); }

bool Mp3Encoder::took(int written, const char* what, std::string& out, std::string& why) {
    if (written < 0) {
        why = std::string("LAME fails to ") + what + " (" + std::to_string(written) + ")";
        return false;
    }
    const auto bytes = static_cast<size_t>(written);
    if (m_start.size() < StartBytes) m_start.append(m_buffer, 0, std::min(bytes, StartBytes - m_start.size()));
    out.append(m_buffer, 0, bytes);
    return true;
}

bool Mp3Encoder::add(const float* samples, size_t frames, std::string& out, std::string& why) {
    const auto width = static_cast<size_t>(m_channels);
    for (size_t at = 0; at < frames; at += ChunkFrames) {
        const size_t count = std::min(ChunkFrames, frames - at);
        // LAME's own bound on what encoding writes
        m_buffer.resize(count + count / 4 + 7200);
        const float* pcm = samples + at * width;
        auto* mp3 = reinterpret_cast<unsigned char*>(m_buffer.data());
        const int size = static_cast<int>(m_buffer.size());
        // the interleaved call reads two channels whatever the count, so mono goes through the other
        const int written =
            m_channels == 2 ? lame_encode_buffer_interleaved_ieee_float(m_lame, pcm, static_cast<int>(count), mp3, size)
                            : lame_encode_buffer_ieee_float(m_lame, pcm, pcm, static_cast<int>(count), mp3, size);
        if (!took(written, "encode", out, why)) return false;
    }
    return true;
}

std::optional<StreamHead> Mp3Encoder::finish(std::string& out, std::string& why) {
    m_buffer.resize(7200);
    const int flushed =
        lame_encode_flush(m_lame, reinterpret_cast<unsigned char*>(m_buffer.data()), static_cast<int>(m_buffer.size()));
    if (!took(flushed, "finish", out, why)) return std::nullopt;
    // the first frame was a placeholder for the tag, known only now
    std::vector<unsigned char> tag(8192);
    const size_t tagSize = lame_get_lametag_frame(m_lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= m_start.size()) {
        return StreamHead{std::string(reinterpret_cast<const char*>(tag.data()), tagSize), tagSize};
    }
    // at a low constant rate the tag does not fit in a frame of the stream's bitrate, so LAME
    // leaves it out; without it the clip would decode late and long
    const StreamFacts facts{lame_get_encoder_delay(m_lame), lame_get_encoder_padding(m_lame),
                            lame_get_lowpassfreq(m_lame), 100 - 10 * lame_get_VBR_q(m_lame) - lame_get_quality(m_lame),
                            std::string("LAME") + get_lame_short_version()};
    std::optional<std::string> info = infoFrameFor(m_start, facts);
    if (!info) {
        why = "LAME wrote no MPEG frame to tag";
        return std::nullopt;
    }
    return StreamHead{std::move(*info), 0};
}

std::optional<std::string> encodeMp3(const Mp3Clip& clip, std::string& why, std::optional<int> vbrQuality) {
    const std::unique_ptr<Mp3Encoder> encoder =
        Mp3Encoder::open(clip.sampleRate, clip.channels, clip.bitrateKbps, vbrQuality, why);
    if (!encoder) return std::nullopt;
    std::string stream;
    if (!encoder->add(clip.samples.data(), clip.samples.size() / static_cast<size_t>(clip.channels), stream, why))
        return std::nullopt;
    const std::optional<StreamHead> head = encoder->finish(stream, why);
    if (!head) return std::nullopt;
    return stream.replace(0, head->replaces, head->frame);
}

}  // namespace check
