#include "tests/support/Mp3Fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "tools/check/Mp3Encoder.h"

namespace testsupport {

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

void writeToneMp3(const std::string& path, double seconds, double peak, long sampleRate, int channels,
                  int bitrateKbps) {
    std::string why;
    const auto mp3 = check::encodeMp3(toneClip(seconds, peak, sampleRate, channels, bitrateKbps), why);
    ASSERT_TRUE(mp3) << why;
    writeFile(path, *mp3);
}

}  // namespace testsupport
