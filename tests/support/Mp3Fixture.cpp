/*
 * Makes audio clips in memory, and the MP3 files and tags built around them. The clip makers build
 * on each other: noise overwrites a silent tone, the click is laid over noise, and a lead is put
 * before a finished clip. Samples are interleaved, one per channel in each frame. The two tag
 * builders return bare bytes for the caller to join to an MP3.
 */
#include "tests/support/Mp3Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

#include "tests/support/TestSupport.h"
#include "tools/check/Mp3Encoder.h"

namespace testsupport {

std::string formatName(const Mp3Format& format) {
    return std::to_string(format.sampleRate) + "Hz" + std::to_string(format.channels) + "Channels" +
           std::to_string(format.bitrateKbps) + "Kbps";
}

void PrintTo(const Mp3Format& format, std::ostream* os) { *os << formatName(format); }

check::Mp3Clip toneClip(double seconds, double peak, long sampleRate, int channels, int bitrateKbps) {
    check::Mp3Clip clip;
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    clip.bitrateKbps = bitrateKbps;
    const auto frames = static_cast<size_t>(seconds * static_cast<double>(sampleRate));
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(sampleRate);
        const auto value = static_cast<float>(peak * std::sin(2 * M_PI * 997.0 * t));
        for (int c = 0; c < channels; ++c) clip.samples.push_back(value);
    }
    return clip;
}

check::Mp3Clip noiseClip(double seconds, double levelDb, long sampleRate) {
    // A peak of 0 gives a silent clip of the right length and format, whose samples are then
    // overwritten.
    check::Mp3Clip clip = toneClip(seconds, 0.0, sampleRate);
    std::mt19937 random(7);
    // The standard deviation of zero-mean noise is its RMS level: -50 dB gives 10^(-2.5), about
    // 0.0032.
    std::normal_distribution<float> gaussian(0.0f, static_cast<float>(std::pow(10.0, levelDb / 20.0)));
    for (float& sample : clip.samples) sample = gaussian(random);
    return clip;
}

check::Mp3Clip clickInHissClip() {
    // The clip is mono, so sample 44100 is one second in; 88 samples last 2 ms, and a period of
    // 22.05 samples is 2 kHz.
    check::Mp3Clip clip = noiseClip(3.0, -50.0, 44100);
    // a 2 kHz burst: one that survives the encoder and its weighting
    for (size_t i = 0; i < 88; ++i) clip.samples[44100 + i] = static_cast<float>(0.89 * std::sin(2 * M_PI * i / 22.05));
    return clip;
}

check::Mp3Clip withLead(double ms, check::Mp3Clip clip) {
    const auto frames = static_cast<size_t>(std::lround(ms * static_cast<double>(clip.sampleRate) / 1000.0));
    // Whole frames go in, which keeps the channels in step: 10 ms at 44100 Hz in stereo is 441
    // frames, 882 zeros.
    clip.samples.insert(clip.samples.begin(), frames * static_cast<size_t>(clip.channels), 0.0f);
    return clip;
}

void writeToneMp3(const std::string& path, double seconds, double peak, long sampleRate, int channels,
                  int bitrateKbps) {
    std::string why;
    const auto mp3 = check::encodeMp3(toneClip(seconds, peak, sampleRate, channels, bitrateKbps), why);
    // A failed ASSERT returns from this function only; the caller goes on with nothing written.
    ASSERT_TRUE(mp3) << why;
    writeFile(path, *mp3);
}

std::string id3v2Tag(const std::string& title, const std::string& artist) {
    std::string frames;
    for (const auto& [id, text] : {std::pair{"TIT2", title}, std::pair{"TPE1", artist}}) {
        const size_t size = text.size() + 1;  // the encoding byte (ISO-8859-1) and the text
        frames += id;
        // ID3v2.3 frame sizes use all eight bits of each byte, unlike the size in the tag header.
        for (int shift = 24; shift >= 0; shift -= 8) frames.push_back(static_cast<char>((size >> shift) & 0xff));
        frames += std::string(2, '\0') + '\0' + text;
    }
    std::string tag = "ID3\x03";
    // The revision and flags bytes. The size that follows leaves out the ten-byte header: 200
    // bytes of frames give 00 00 01 48.
    tag += std::string(2, '\0');
    // synchsafe: seven bits a byte
    for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((frames.size() >> shift) & 0x7f));
    return tag + frames;
}

std::string id3v1Tag(const std::string& title, const std::string& artist) {
    const auto field = [](std::string text, size_t size) {
        text.resize(size, '\0');
        return text;
    };
    // The parts add up to 3 + 30 + 30 + 64 + 1 = 128 bytes, the fixed length by which readers find
    // the tag at the end of a file.
    return "TAG" + field(title, 30) + field(artist, 30) + field("", 30 + 4 + 30) + '\xff';
}

}  // namespace testsupport
