#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Interleaved frames of a test signal, -1..1.
struct Signal {
    long sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
};

// `seconds` of a 997 Hz tone at `peak` on each channel (channel c at peak * gains[c] when given).
Signal tone(double seconds, double peak, long sampleRate, int channels, std::vector<double> gains = {});
// Tone bursts of 200 ms, one a second, at peaks rising from `lowPeak` to `highPeak`, silent between.
Signal bursts(double seconds, double lowPeak, double highPeak, long sampleRate, int channels);

// How a WAV holds its samples: integer PCM of 8, 16, 24 or 32 bits, or floats of 32 or 64.
struct WavEncoding {
    uint16_t tag = 1;  // 1 PCM, 3 float
    int bits = 16;
    bool extensible = false;
};

// The bytes of a WAV file of the signal.
std::string wavBytes(const Signal& signal, WavEncoding encoding = {});
void writeWav(const std::string& path, const Signal& signal, WavEncoding encoding = {});

// The signal as an MP3 the `lame` program encodes from its 16-bit WAV at the bitrate, constant.
void writeLameMp3(const std::string& path, const Signal& signal, int bitrateKbps);

}  // namespace testsupport
