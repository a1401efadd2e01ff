/*
 * Makes test signals as interleaved floats and writes them as WAV bytes in several encodings, or
 * as MP3 through the lame program. tone() is the base signal and bursts() shapes it by a level per
 * second. wavBytes() builds the format and data chunks first, since the RIFF header in front of
 * them needs their sizes. writeLameMp3() goes through a temporary WAV beside the target.
 */
#include "tests/support/WavFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

namespace {

void putLe(std::string& out, uint64_t value, int bytes) {
    // The lowest byte goes first, and value bits above the asked width are dropped.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void putSample(std::string& out, float sample, WavEncoding encoding) {
    if (encoding.tag == 3 && encoding.bits == 32) {
        uint32_t bits;
        // Copying the bytes gives the float's bit pattern, where a cast would convert its value.
        std::memcpy(&bits, &sample, sizeof bits);
        putLe(out, bits, 4);
    } else if (encoding.tag == 3) {
        // Tag 3 is floating point; a width other than 32 ends up here and takes eight bytes, so
        // bits must be 64.
        const double value = sample;
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        putLe(out, bits, 8);
    } else if (encoding.bits == 8) {
        // 8-bit WAV samples are unsigned around 128: 0 becomes 128, -1 becomes 0, and +1 would be
        // 256 but is held at 255.
        out += static_cast<char>(std::clamp(std::lround(sample * 128.0) + 128, 0L, 255L));
    } else {
        const double most = std::ldexp(1.0, encoding.bits - 1);
        // At 16 bits, most is 32768: -1 gives -32768, while +1 is held at 32767, the largest value
        // that fits.
        const auto value = static_cast<int64_t>(std::clamp(std::round(sample * most), -most, most - 1));
        // The unsigned cast keeps two's complement, so the low bytes of a negative value are right
        // at each width: -1 in 16 bits is ff ff.
        putLe(out, static_cast<uint64_t>(value), encoding.bits / 8);
    }
}

}  // namespace

Signal tone(double seconds, double peak, long sampleRate, int channels, std::vector<double> gains) {
    Signal signal{sampleRate, channels, {}};
    const auto frames = static_cast<size_t>(seconds * static_cast<double>(sampleRate));
    for (size_t i = 0; i < frames; ++i) {
        const double value = peak * std::sin(2 * M_PI * 997.0 * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c) {
            // When gains are given there must be one for each channel, as they are indexed without
            // a check.
            signal.samples.push_back(static_cast<float>(value * (gains.empty() ? 1.0 : gains[c])));
        }
    }
    return signal;
}

Signal bursts(double seconds, double lowPeak, double highPeak, long sampleRate, int channels) {
    Signal signal = tone(seconds, 1.0, sampleRate, channels);
    const size_t frames = signal.samples.size() / static_cast<size_t>(channels);
    const double count = std::max(1.0, std::floor(seconds));
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double second = std::floor(t);
        // The peak rises in even steps from the first second to the last. Over 5 s from 0.1 to
        // 0.9, second 2 gets 0.1 + 0.8 * 2 / 4 = 0.5. The lower bound of 1 avoids dividing by zero
        // in a one-second signal.
        const double peak = lowPeak + (highPeak - lowPeak) * second / std::max(1.0, count - 1);
        // Sound fills the first 0.2 s of each second and the rest is silent.
        const double level = t - second < 0.2 ? peak : 0.0;
        for (int c = 0; c < channels; ++c) signal.samples[i * channels + c] *= static_cast<float>(level);
    }
    return signal;
}

std::string wavBytes(const Signal& signal, WavEncoding encoding) {
    // Bytes in one frame across the channels: 16-bit stereo gives 4.
    const int blockAlign = signal.channels * encoding.bits / 8;
    std::string format;
    putLe(format, encoding.extensible ? 0xfffe : encoding.tag, 2);
    putLe(format, static_cast<uint64_t>(signal.channels), 2);
    putLe(format, static_cast<uint64_t>(signal.sampleRate), 4);
    putLe(format, static_cast<uint64_t>(signal.sampleRate * blockAlign), 4);
    putLe(format, static_cast<uint64_t>(blockAlign), 2);
    putLe(format, static_cast<uint64_t>(encoding.bits), 2);
    if (encoding.extensible) {
        // The extension is 22 bytes: 2 for the valid bits, 4 for the mask and a 16-byte subformat
        // that begins with the real tag.
        putLe(format, 22, 2);
        putLe(format, static_cast<uint64_t>(encoding.bits), 2);
        putLe(format, 0, 4);  // channel mask: not said
        putLe(format, encoding.tag, 2);
        // The length is given because the literal holds zero bytes and would otherwise end at the
        // first.
        format += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    }
    std::string data;
    for (float sample : signal.samples) putSample(data, sample, encoding);
    std::string out = "RIFF";
    // The RIFF size leaves out its own eight-byte header. For 100 mono 16-bit samples in the plain
    // format it is 4 + 8 + 16 + 8 + 200 = 236, in a file of 244 bytes.
    putLe(out, 4 + 8 + format.size() + 8 + data.size(), 4);
    out += "WAVEfmt ";
    putLe(out, format.size(), 4);
    out += format + "data";
    putLe(out, data.size(), 4);
    return out + data;
}

void writeWav(const std::string& path, const Signal& signal, WavEncoding encoding) {
    writeFile(path, wavBytes(signal, encoding));
}

void writeLameMp3(const std::string& path, const Signal& signal, int bitrateKbps) {
    const std::string wav = path + ".source.wav";
    writeWav(wav, signal);
    const ProgramRun run =
        runProgram("lame --quiet --cbr -b " + std::to_string(bitrateKbps) +
                   (signal.channels == 1 ? " -m m " : " -m s ") + shellQuoted(wav) + " " + shellQuoted(path));
    // The WAV is removed before the status check, because a failed ASSERT returns at once and
    // would leave it behind.
    std::remove(wav.c_str());
    ASSERT_EQ(run.status, 0) << "lame: " << run.err;
}

}  // namespace testsupport
