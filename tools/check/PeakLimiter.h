#pragma once

#include <vector>

namespace check {

// Lowers the gain around every sample whose magnitude is above `ceiling` (linear, 0..1) so that
// none is, looking ahead so the gain is already down when a peak arrives and letting it back up
// smoothly after. All channels share the gain, which keeps the stereo image. Returns the deepest
// cut in dB (0 when nothing was above the ceiling).
double limitPeaks(std::vector<float>& samples, int channels, long sampleRate, float ceiling);

}  // namespace check
