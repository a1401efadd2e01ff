/*
 * Checks the length read from an MP3 file and the silent backend that uses such a length to decide
 * how long a sound counts as playing. Both work on files built byte by byte here, and time is a
 * plain variable, so nothing has to wait.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Mp3Duration.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/support/TestSupport.h"

namespace {

// n MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz: 417 bytes and 1152 samples each.
std::string mp3Frames(int n) {
    std::string frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    // A ten-byte ID3 header whose last byte gives the size of the body, 4, then that body. The
    // zeros are added as counted strings because a literal would end at the first one.
    std::string bytes = "ID3\x03" + std::string(5, '\0') + std::string(1, '\x04') + std::string(4, 'x');
    for (int i = 0; i < n; ++i) bytes += frame;
    return bytes;
}

TEST(Mp3Duration, TheLengthIsTheSumOfTheFramesAfterTheTag) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("a.mp3"), mp3Frames(100));
    testsupport::writeFile(dir.file("noise.mp3"), "not a sound");
    ASSERT_TRUE(engine::mp3Duration(dir.file("a.mp3")));
    EXPECT_NEAR(*engine::mp3Duration(dir.file("a.mp3")), 100 * 1152 / 44100.0, 1e-9);
    EXPECT_FALSE(engine::mp3Duration(dir.file("noise.mp3")));
    EXPECT_FALSE(engine::mp3Duration(dir.file("missing.mp3")));
}

TEST(SilentAudioBackend, ReportsPlayingForTheSoundsLengthUntilStopped) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("a.mp3"), mp3Frames(100));  // 2.61 s
    double now = 10;
    // The clock reads now by reference, so assigning to it moves time. A play at 10 lasts until 10
    // + 2.61 = 12.61, between the two checks below.
    engine::SilentAudioBackend backend([&] { return now; });
    EXPECT_TRUE(backend.play(dir.file("a.mp3")));
    now = 12.5;
    EXPECT_TRUE(backend.isPlaying());
    now = 12.7;
    EXPECT_FALSE(backend.isPlaying());
    EXPECT_TRUE(backend.play(dir.file("a.mp3")));
    // Started at 12.7 the sound would run past 15, so the silence after this comes from the stop.
    backend.stop();
    EXPECT_FALSE(backend.isPlaying());
    EXPECT_FALSE(backend.play(dir.file("missing.mp3")));
    EXPECT_FALSE(backend.isPlaying());
}

}  // namespace
