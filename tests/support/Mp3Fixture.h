#pragma once

#include <ostream>
#include <string>

#include "tools/check/Mp3Clip.h"

namespace testsupport {

// An MP3's format, for tables of cases.
struct Mp3Format {
    long sampleRate;
    int channels;
    int bitrateKbps;
};
// "8000Hz1Channels16Kbps": a case's name in the test's name and as its parameter in listings
std::string formatName(const Mp3Format& format);
void PrintTo(const Mp3Format& format, std::ostream* os);

// A steady tone of the given peak (0..1) as a decoded clip would hold it.
check::Mp3Clip toneClip(double seconds, double peak, long sampleRate = 22050, int channels = 1, int bitrateKbps = 64);
// Gaussian noise of this RMS level (dBFS), the same each run.
check::Mp3Clip noiseClip(double seconds, double levelDb, long sampleRate = 44100);
// A 2 ms burst at -1 dBFS a second into 3 s of -50 dBFS hiss, at 44.1 kHz: a clip whose limiting
// changes which parts of it count towards its loudness.
check::Mp3Clip clickInHissClip();
// The clip with `ms` of digital silence (zeros) put before it.
check::Mp3Clip withLead(double ms, check::Mp3Clip clip);
// The same encoded by LAME into an MP3 file at `path`.
void writeToneMp3(const std::string& path, double seconds, double peak, long sampleRate = 22050, int channels = 1,
                  int bitrateKbps = 64);

// An ID3v2.3 block with a title and an artist frame, to go before an MP3's frames.
std::string id3v2Tag(const std::string& title, const std::string& artist);
// An ID3v1 tag with a title and an artist, to go after them.
std::string id3v1Tag(const std::string& title, const std::string& artist);

}  // namespace testsupport
