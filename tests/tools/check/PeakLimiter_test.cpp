#include "tools/check/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/Mp3Fixture.h"

namespace {

TEST(PeakLimiter, bringsEveryPeakUnderTheCeilingAndLeavesTheRestAlone) {
    check::Mp3Clip clip = testsupport::toneClip(3.0, 0.1, 22050, 2);
    // one loud burst in the middle of a quiet tone
    for (size_t i = 22050 * 2; i < 22050 * 2 + 400; ++i) clip.samples[i] *= 9.0f;
    const std::vector<float> original = clip.samples;

    const double cutDb = check::limitPeaks(clip.samples, 2, 22050, 0.5f);

    EXPECT_NEAR(cutDb, 20 * std::log10(0.9 / 0.5), 0.1);
    EXPECT_LE(*std::max_element(clip.samples.begin(), clip.samples.end(),
                                [](float a, float b) { return std::abs(a) < std::abs(b); }),
              0.5f);
    // half a second before the burst and a second after it, the tone is as it was
    for (size_t i : {size_t{22050}, size_t{22050 * 5}}) EXPECT_NEAR(clip.samples[i], original[i], 1e-4);
}

TEST(PeakLimiter, changesNothingUnderTheCeiling) {
    check::Mp3Clip clip = testsupport::toneClip(1.0, 0.4);
    const std::vector<float> original = clip.samples;
    EXPECT_EQ(check::limitPeaks(clip.samples, 1, 22050, 0.5f), 0.0);
    EXPECT_EQ(clip.samples, original);
}

TEST(PeakLimiter, givesTheSameSamplesFedInPiecesOfAnySizeAsFedWhole) {
    check::Mp3Clip clip = testsupport::toneClip(1.0, 0.1, 22050, 2);
    // bursts closer together than the look-ahead and the release, and one at the very end
    for (size_t start : {size_t{5000}, size_t{5150}, size_t{9000}, clip.samples.size() - 60}) {
        for (size_t i = start; i < start + 60; ++i) clip.samples[i] *= 9.0f;
    }
    std::vector<float> whole = clip.samples;
    const double wholeCutDb = check::limitPeaks(whole, 2, 22050, 0.5f);
    const size_t frames = clip.samples.size() / 2;
    for (size_t piece : {size_t{1}, size_t{7}, size_t{110}, size_t{111}, size_t{4096}, frames}) {
        check::PeakLimiter limiter(2, 22050, 0.5f);
        std::vector<float> limited;
        for (size_t at = 0; at < frames; at += piece) {
            limiter.add(clip.samples.data() + at * 2, std::min(piece, frames - at), limited);
        }
        limiter.finish(limited);
        EXPECT_EQ(limited, whole) << "in pieces of " << piece << " frames";
        EXPECT_EQ(limiter.deepestCutDb(), wholeCutDb);
    }
}

}  // namespace
