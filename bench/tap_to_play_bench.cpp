// Tap to play: from the end of a touch on a playable row's title strip to the return of the audio
// player's play call, for a 3 s mp3 from a pack in the writable directory, on SDL_mixer's real
// background-music channel (the dummy output driver), beside the duration of one output buffer.
// Every tap starts from silence. A host is registered (the recording host of the bridge's tests,
// in a real JVM), so each tap makes its analytics call over JNI, and every log line is formatted
// and written out (see bench::BenchApp).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/BenchApp.h"
#include "bench/support/Timing.h"
#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SdlMixerBackend.h"
#include "tests/host/JavaVm.h"
#include "tests/support/TestSupport.h"

namespace {

using bench::Clock;

// The real output, noting when each play call returns.
class TimedBackend : public engine::AudioBackend {
public:
    explicit TimedBackend(std::unique_ptr<engine::AudioBackend> output) : m_output(std::move(output)) {}
    bool play(const std::string& path) override {
        const bool playing = m_output->play(path);
        playReturned = Clock::now();
        return playing;
    }
    void stop() override { m_output->stop(); }
    bool isPlaying() override { return m_output->isPlaying(); }

    Clock::time_point playReturned;

private:
    std::unique_ptr<engine::AudioBackend> m_output;
};

void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

// A 3 s mono tone as WAV, made into an mp3 by lame.
bool writeToneMp3(const testsupport::TempDir& dir, const std::string& name) {
    const int rate = 44100;
    const auto samples = uint32_t(3 * rate);
    std::string wav = "RIFF";
    appendLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    for (const auto& [value, bytes] :
         {std::pair<uint32_t, int>{16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * 2, 4}, {2, 2}, {16, 2}}) {
        appendLittleEndian(wav, value, bytes);
    }
    wav += "data";
    appendLittleEndian(wav, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        appendLittleEndian(wav, uint32_t(int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate))) & 0xffff, 2);
    }
    testsupport::writeFile(dir.file("tone.wav"), wav);
    const std::string command = "lame --quiet '" + dir.file("tone.wav") + "' '" + dir.file(name) + "'";
    return std::system(command.c_str()) == 0;
}

std::string oneCategory(const std::string& sound) {
    std::string records;
    for (int j = 0; j < 5; ++j) {
        records += "<key>" + std::to_string(j) +
                   "</key><dict><key>autor</key><string>Автор</string>"
                   "<key>text</key><string>Звук</string><key>picture</key><string>memes_01.png</string>"
                   "<key>sound</key><string>" +
                   sound + "</string><key>id_sound</key><string>" + std::to_string(j) +
                   "</string><key>coin</key><string>0</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>0</key><dict>"
           "<key>file_in_device</key><string>1</string><key>name_in_menu</key><string>Мемы</string>"
           "<key>name_sounds</key><dict>" +
           records + "</dict></dict></dict></plist>";
}

int analyticsCalls() {
    int calls = 0;
    for (int i = 0; i < hosttest::callCount(); ++i) calls += hosttest::callMethod(i) == "flurryCheckEvent";
    return calls;
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hosttest::registeredHost();  // before the app: the JVM's first use sets a writable directory of its own
    bench::BenchApp app;
    if (!writeToneMp3(app.data, "tone.mp3")) bench::fail("lame could not make the mp3");
    testsupport::writeFile(app.data.file("download.plist"), oneCategory("tone.mp3"));

    std::unique_ptr<engine::SdlMixerBackend> output = engine::SdlMixerBackend::open();
    if (!output) bench::fail("SDL_mixer has no output");
    auto timed = std::make_unique<TimedBackend>(std::move(output));
    TimedBackend& backend = *timed;
    engine::AudioPlayer::shared().setBackend(std::move(timed));

    UserSettings::shared()->setBoolForKey("show", false);  // no rate window over the list
    HelloWorld& scene = app.launch();
    const engine::Vec2 row = bench::centreOf(*scene.listScrollView->getChildByTag(0));
    bench::BenchApp::press(row);
    bench::BenchApp::release(row);
    bench::framesUntilDrawn();
    const engine::Node* strip = scene.listScrollView->getChildByTag(0);
    if (scene.menuShown || !strip) bench::fail("the tap did not open the category");
    const engine::Vec2 at = bench::centreOf(*strip);

    constexpr int kTaps = 200;
    hosttest::clearCalls();
    bench::Series toPlay;
    double longest = 0;
    for (int i = 0; i < kTaps; ++i) {
        engine::AudioPlayer::shared().stopBackgroundMusic();
        bench::BenchApp::press(at);
        backend.playReturned = {};
        const Clock::time_point touchEnds = Clock::now();
        bench::BenchApp::release(at);
        if (backend.playReturned == Clock::time_point()) bench::fail("the tap played nothing");
        const double ms = std::chrono::duration<double, std::milli>(backend.playReturned - touchEnds).count();
        toPlay.samples.push_back({ms});
        longest = std::max(longest, ms);
        bench::stepFrames(1);
    }
    const int calls = analyticsCalls();
    if (calls != kTaps) bench::fail("a tap made no analytics call, or more than one");
    const double buffer = 1000.0 * engine::SdlMixerBackend::kBufferFrames / engine::SdlMixerBackend::kSampleRate;
    const double played = toPlay.median();
    std::printf(
        "host: the recording host in a real JVM, %d analytics calls over JNI; log: formatted, written to "
        "/dev/null\n",
        calls);
    std::printf("touch end to play returned (3 s mp3, SDL_mixer): median %.3f ms, max %.3f ms\n", played, longest);
    std::printf("output buffer: %d frames at %d Hz = %.2f ms\n", engine::SdlMixerBackend::kBufferFrames,
                engine::SdlMixerBackend::kSampleRate, buffer);
    bench::printRatio("tap to play / buffer duration", played / buffer, 0.2);
    return 0;
}
