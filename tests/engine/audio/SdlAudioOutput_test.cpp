/*
 * Checks real sound output through SDL, on its dummy driver and on ALSA devices set up by the
 * fixture. The tests make a short tone with the lame program, open an output under a chosen
 * driver, play, and watch isPlaying, the log lines or the samples themselves. Playback runs on
 * another thread, so the waits have generous limits and end early when the awaited thing happens.
 * The last test covers the wrapper that opens the output on a thread of its own.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Mp3Duration.h"
#include "engine/audio/ThreadOpenedOutput.h"
#include "tests/support/SoundDriverFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Lowest byte first, as WAV wants it: 44100 in four bytes is 44 AC 00 00.
void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

// A mono 16-bit tone as WAV, made into an mp3 by lame.
std::string makeMp3(const testsupport::TempDir& dir, double seconds) {
    const int rate = 44100;
    const auto samples = uint32_t(seconds * rate);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 of header and then the data. For 0.4 s
    // that is 17640 samples, 35280 bytes, so 35316.
    appendLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    appendLittleEndian(wav, 16, 4);
    // The format fields in their fixed order: 1 for PCM, 1 channel, sample rate, bytes per second,
    // bytes per sample frame, bits per sample.
    appendLittleEndian(wav, 1, 2);
    appendLittleEndian(wav, 1, 2);
    appendLittleEndian(wav, rate, 4);
    appendLittleEndian(wav, rate * 2, 4);
    appendLittleEndian(wav, 2, 2);
    appendLittleEndian(wav, 16, 2);
    wav += "data";
    appendLittleEndian(wav, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        // The cast to int16_t keeps the sign in two's complement, and the mask drops the bits that
        // widening a negative sample adds.
        appendLittleEndian(wav, uint32_t(int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate))) & 0xffff, 2);
    }
    testsupport::writeFile(dir.file("tone.wav"), wav);
    const std::string command = "lame --quiet '" + dir.file("tone.wav") + "' '" + dir.file("tone.mp3") + "'";
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return dir.file("tone.mp3");
}

// Whether the sound ends by itself, waited for as long as only a hung or looping one takes.
bool endsByItself(engine::SdlAudioOutput& audio) {
    const auto hung = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (audio.isPlaying() && std::chrono::steady_clock::now() < hung)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked once more, so a sound that is still playing at the limit gives false.
    return !audio.isPlaying();
}

TEST(SdlAudioOutput, AnMp3PlaysOnceUntilItEndsOrIsStopped) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempDir dir;
    const std::string path = makeMp3(dir, 0.4);
    ASSERT_TRUE(engine::mp3Duration(path));
    std::unique_ptr<engine::SdlAudioOutput> audio = engine::SdlAudioOutput::open();
    ASSERT_NE(audio, nullptr);

    ASSERT_TRUE(audio->play(path));
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_TRUE(endsByItself(*audio)) << "played once, not looped";

    ASSERT_TRUE(audio->play(path));
    audio->stop();
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_FALSE(audio->play(dir.file("missing.mp3")));
    EXPECT_FALSE(audio->isPlaying());
}

struct Output {
    const char* device;
    bool opens;
    const char* logged;  // the one line, "" none
};

// a device named, on SDL's dummy driver: the one it lists, and one it does not
const Output kNamedOutputs[] = {
    {"System audio output device", true, "The sound output is 'System audio output device'"},
    {"Nowhere", false, "Cannot open the sound output 'Nowhere': No such device; the app runs silent"},
};

TEST(SdlAudioOutput, AnOutputOpensByTheNameItIsListedByAndSaysSoInOneLineAsDoesAnUnknownName) {
    // The empty name asks for the default device, which opens without a log line.
    std::vector<Output> cases = {{"", true, ""}};
    cases.insert(cases.end(), std::begin(kNamedOutputs), std::end(kNamedOutputs));
    for (const Output& output : cases) {
        SCOPED_TRACE(output.device);
        testsupport::SoundDriver driver("dummy");
        testsupport::LogCapture log;
        EXPECT_EQ(engine::SdlAudioOutput::open(output.device) != nullptr, output.opens);
        // Tests the first character: an empty string stands for no lines at all.
        EXPECT_EQ(log.lines(), *output.logged ? std::vector<std::string>{output.logged} : std::vector<std::string>{});
    }
}

TEST(SdlAudioOutput, ASoundPlaysThroughTheAlsaDeviceItNames) {
    testsupport::TempDir dir;
    const std::string path = makeMp3(dir, 0.4);
    testsupport::SoundDriver driver("alsa", testsupport::kAlsaNullDevice);
    std::unique_ptr<engine::SdlAudioOutput> audio = engine::SdlAudioOutput::open(testsupport::kAlsaTestDevice);
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->play(path));
    // the sound ends only as the device takes its samples (this one as fast as they come)
    EXPECT_TRUE(endsByItself(*audio));
}

TEST(SdlAudioOutput, WithoutASoundDeviceOneLineSaysTheAppRunsSilentAndAlsaWritesNothing) {
    testsupport::SoundDriver driver("alsa", testsupport::kAlsaMissingCard);
    testsupport::LogCapture log;
    // Started before the open, because the ALSA library can write to stderr directly, past the
    // app's log.
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::SdlAudioOutput::open(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"No sound device: the app runs silent"});
}

TEST(SdlAudioOutput, TheFirstCallbackAfterAPlayHasTheClipsSoundAlreadyDecoded) {
    testsupport::TempDir dir;
    const std::string path = makeMp3(dir, 0.4);
    testsupport::SoundDriver driver("dummy");
    std::unique_ptr<engine::SdlAudioOutput> audio = engine::SdlAudioOutput::open();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->bufferFrames(), engine::SdlAudioOutput::kLowLatencyFrames);
    std::mutex lock;
    std::condition_variable filled;
    std::vector<bool> sounded;  // a callback each: whether it gave out a sample that is not zero
    audio->setMonitor([&](const float* samples, int frames) {
        bool sound = false;
        // Two floats a frame, left and right interleaved.
        for (int i = 0; i < 2 * frames; ++i) sound = sound || samples[i] != 0.0f;
        // The monitor runs on the audio thread while the test reads the same vector.
        std::lock_guard<std::mutex> held(lock);
        sounded.push_back(sound);
        filled.notify_all();
    });
    ASSERT_TRUE(audio->play(path));
    std::unique_lock<std::mutex> held(lock);
    // the one that may have been under way as play returned, then the first surely after it
    const size_t after = sounded.size() + 1;
    // With 3 callbacks noted, after is 4 and the wait lasts until there are 5. Waiting releases
    // the lock, so the callbacks can go on adding.
    ASSERT_TRUE(filled.wait_for(held, std::chrono::seconds(60), [&] { return sounded.size() > after; }));
    EXPECT_TRUE(sounded[after]);
    // Released first, so that a callback waiting for the lock can finish while the monitor is
    // being taken off.
    held.unlock();
    // The monitor refers to locals declared after audio, which are destroyed before it; left in
    // place, it could run on them when they are gone.
    audio->setMonitor(nullptr);
}

TEST(SdlAudioOutput, AFileThatIsNoMp3IsRefusedInOneLineAndACutOneEndsWhereItIsCut) {
    testsupport::TempDir dir;
    const std::string tone = makeMp3(dir, 0.4);
    const std::string bytes = testsupport::readFile(tone);
    // Cut at a third of the bytes, wherever that falls within a frame; the start is intact, so the
    // file is accepted.
    testsupport::writeFile(dir.file("cut.mp3"), bytes.substr(0, bytes.size() / 3));
    testsupport::writeFile(dir.file("text.mp3"), "not a sound");
    std::string noise(20000, '\0');
    // Scrambled by a formula, not a random source, so every run tests the same bytes.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + (i >> 3) * 104729) & 0xff);
    testsupport::writeFile(dir.file("noise.mp3"), noise);
    testsupport::SoundDriver driver("dummy");
    std::unique_ptr<engine::SdlAudioOutput> audio = engine::SdlAudioOutput::open();
    ASSERT_NE(audio, nullptr);
    for (const char* refused : {"text.mp3", "noise.mp3"}) {
        SCOPED_TRACE(refused);
        testsupport::LogCapture log;
        EXPECT_FALSE(audio->play(dir.file(refused)));
        EXPECT_FALSE(audio->isPlaying());
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Cannot load the sound " + dir.file(refused) +
                                                        ": not an MP3: no MPEG audio frame in it"});
    }
    ASSERT_TRUE(audio->play(dir.file("cut.mp3")));
    EXPECT_TRUE(endsByItself(*audio));
}

TEST(ThreadOpenedOutput, APlayBeforeTheOutputIsOpenWaitsForItAndWithoutOneTheSoundPlaysSilently) {
    testsupport::TempDir dir;
    const std::string path = makeMp3(dir, 0.4);
    for (const Output& output : kNamedOutputs) {
        SCOPED_TRACE(output.device);
        testsupport::SoundDriver driver("dummy");
        testsupport::LogCapture log;
        engine::ThreadOpenedOutput audio(output.device);
        EXPECT_FALSE(audio.isPlaying());
        // True for the unknown device as well: the caller need not know whether there is an
        // output.
        EXPECT_TRUE(audio.play(path));
        EXPECT_TRUE(audio.isPlaying());
        // The type behind the wrapper tells which case occurred: an SDL output if the device
        // opened, something else if it did not.
        EXPECT_EQ(dynamic_cast<engine::SdlAudioOutput*>(&audio.output()) != nullptr, output.opens);
        EXPECT_EQ(log.lines(), std::vector<std::string>{output.logged});
    }
}

}  // namespace
