#pragma once

#include <string>

#include "tools/check/Mp3Clip.h"

namespace testsupport {

// A steady tone of the given peak (0..1) as a decoded clip would hold it.
check::Mp3Clip toneClip(double seconds, double peak, long sampleRate = 22050, int channels = 1, int bitrateKbps = 64);
// The same encoded by LAME into an MP3 file at `path`.
void writeToneMp3(const std::string& path, double seconds, double peak, long sampleRate = 22050, int channels = 1,
                  int bitrateKbps = 64);

}  // namespace testsupport
