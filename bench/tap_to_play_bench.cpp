// Tap to play: from the end of a touch on a playable row's title strip to the moment the output's
// mixing callback gives out the clip's first sample that is not zero (and its first above -60
// dBFS), beside the duration of one output buffer, over 10,000 taps on 3 s mp3s from a pack in the
// writable directory: most open with sound, one tap in five is on a clip that opens with 25 ms of
// digital silence (the content's fault, which the checker reports; its figures include the silence
// and are kept apart). The output is the app's own, opened on its thread as the app opens it, on
// SDL's dummy driver (or SDL_AUDIODRIVER=disk), which calls the callback on a thread of its own as
// a device would. Every tap starts from silence, at a random point of the device's cycle as a
// finger would land (a tap made as soon as the last one was heard would fall just after a callback
// and always wait a whole buffer). Underruns (callbacks that found a playing clip's samples not
// decoded yet) are counted. A host is registered (the recording host of the bridge's tests, in a
// real JVM), so each tap makes its analytics call over JNI, and every log line is formatted and
// written out (see bench::BenchApp).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchApp.h"
#include "bench/support/Timing.h"
#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/ThreadOpenedOutput.h"
#include "tests/host/JavaVm.h"
#include "tests/support/TestSupport.h"

namespace {

using bench::Clock;

constexpr int kTaps = 10000;
constexpr int kLeadEvery = 5;  // one tap in five is on the clip that opens with silence
constexpr double kLeadSeconds = 0.025;

void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

// A 3 s mono tone as WAV, `silence` seconds of zeros first, made into an mp3 by lame.
bool writeToneMp3(const testsupport::TempDir& dir, const std::string& name, double silence) {
    const int rate = 44100;
    const auto samples = uint32_t(3 * rate), quiet = uint32_t(silence * rate);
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
        const double tone = i < quiet ? 0 : 8000 * std::sin(2 * M_PI * 440 * (i - quiet) / rate);
        appendLittleEndian(wav, uint32_t(int16_t(tone)) & 0xffff, 2);
    }
    testsupport::writeFile(dir.file("tone.wav"), wav);
    const std::string command = "lame --quiet '" + dir.file("tone.wav") + "' '" + dir.file(name) + "'";
    return std::system(command.c_str()) == 0;
}

// One category whose rows play these sounds, in this order.
std::string oneCategory(const std::vector<std::string>& sounds) {
    std::string records;
    for (size_t j = 0; j < sounds.size(); ++j) {
        records += "<key>" + std::to_string(j) +
                   "</key><dict><key>autor</key><string>Автор</string>"
                   "<key>text</key><string>Звук</string><key>picture</key><string>memes_01.png</string>"
                   "<key>sound</key><string>" +
                   sounds[j] + "</string><key>id_sound</key><string>" + std::to_string(j) +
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

// When the callback first gives out a sample of the armed tap's clip that is not zero, and the
// first one above -60 dBFS: an mp3 spreads an onset backwards, so that a clip opening with digital
// silence decodes to exact zeros only for part of it, and to inaudible values after.
class FirstSound {
public:
    static constexpr float kAudible = 0.001f;

    void arm() {
        std::lock_guard<std::mutex> held(m_lock);
        m_nonZero.reset();
        m_audible.reset();
    }
    void see(const float* samples, int frames) {
        const float* end = samples + 2 * frames;
        const bool nonZero = std::any_of(samples, end, [](float sample) { return sample != 0.0f; });
        if (!nonZero) return;
        const bool audible = std::any_of(samples, end, [](float sample) { return std::fabs(sample) > kAudible; });
        const Clock::time_point now = Clock::now();
        std::lock_guard<std::mutex> held(m_lock);
        if (!m_nonZero) m_nonZero = now;
        if (audible && !m_audible) {
            m_audible = now;
            m_changed.notify_all();
        }
    }
    // both moments; false when nothing is heard within a few seconds
    bool wait(Clock::time_point& nonZero, Clock::time_point& audible) {
        std::unique_lock<std::mutex> held(m_lock);
        if (!m_changed.wait_for(held, std::chrono::seconds(5), [&] { return m_audible.has_value(); })) return false;
        nonZero = *m_nonZero;
        audible = *m_audible;
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<Clock::time_point> m_nonZero, m_audible;
};

struct Spread {
    double min, median, p90, max;
};

Spread spreadOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

void printSpread(const char* what, size_t taps, const Spread& spread) {
    std::printf("%s (%zu taps): min %.2f, median %.2f, p90 %.2f, max %.2f ms\n", what, taps, spread.min, spread.median,
                spread.p90, spread.max);
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hosttest::registeredHost();  // before the app: the JVM's first use sets a writable directory of its own
    bench::BenchApp app;
    // the disk driver writes what it plays to a file, here one that goes with the bench's folder
    setenv("SDL_DISKAUDIOFILE", app.data.file("played.raw").c_str(), 0);
    if (!writeToneMp3(app.data, "tone.mp3", 0) || !writeToneMp3(app.data, "lead.mp3", kLeadSeconds))
        bench::fail("lame could not make the mp3s");
    testsupport::writeFile(app.data.file("download.plist"), oneCategory({"tone.mp3", "lead.mp3"}));

    // opened as the app opens it: on its own thread while the app starts and draws its first frame
    const Clock::time_point starting = Clock::now();
    auto opening = std::make_unique<engine::ThreadOpenedOutput>("");
    engine::ThreadOpenedOutput& threaded = *opening;
    engine::AudioPlayer::shared().setBackend(std::move(opening));
    UserSettings::shared()->setBoolForKey("show", false);  // no rate window over the list
    HelloWorld& scene = app.launch();
    const double firstFrame = bench::msSince(starting);
    const Clock::time_point waiting = Clock::now();
    auto* output = dynamic_cast<engine::SdlAudioOutput*>(&threaded.output());
    const double waited = bench::msSince(waiting);
    if (!output) bench::fail("SDL's sound has no output");
    FirstSound firstSound;
    output->setMonitor([&](const float* samples, int frames) { firstSound.see(samples, frames); });

    const engine::Vec2 row = bench::centreOf(*scene.listScrollView->getChildByTag(0));
    bench::BenchApp::press(row);
    bench::BenchApp::release(row);
    bench::framesUntilDrawn();
    const engine::Node* toneStrip = scene.listScrollView->getChildByTag(0);
    const engine::Node* leadStrip = scene.listScrollView->getChildByTag(1);
    if (scene.menuShown || !toneStrip || !leadStrip) bench::fail("the tap did not open the category");
    const engine::Vec2 tone = bench::centreOf(*toneStrip), lead = bench::centreOf(*leadStrip);

    const int startFrames = output->bufferFrames();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> phase(0, 1000.0 * startFrames / output->sampleRate());
    hosttest::clearCalls();
    // per clip, from the touch's end to its first sample not zero, and to its first above -60 dBFS
    std::vector<double> withSound, withSilence, audibleWithSound, audibleWithSilence;
    for (int i = 0; i < kTaps; ++i) {
        const bool silentLead = i % kLeadEvery == kLeadEvery - 1;
        const engine::Vec2 at = silentLead ? lead : tone;
        engine::AudioPlayer::shared().stopBackgroundMusic();
        bench::BenchApp::press(at);
        firstSound.arm();
        const Clock::time_point touchEnds = Clock::now();
        bench::BenchApp::release(at);
        Clock::time_point nonZero, audible;
        if (!firstSound.wait(nonZero, audible)) bench::fail("a tap was not heard within 5 s");
        (silentLead ? withSilence : withSound)
            .push_back(std::chrono::duration<double, std::milli>(nonZero - touchEnds).count());
        (silentLead ? audibleWithSilence : audibleWithSound)
            .push_back(std::chrono::duration<double, std::milli>(audible - touchEnds).count());
        bench::stepFrames(1);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(phase(random)));
    }
    engine::AudioPlayer::shared().stopBackgroundMusic();
    const int calls = analyticsCalls();
    if (calls != kTaps) bench::fail("a tap made no analytics call, or more than one");

    const int frames = output->bufferFrames();
    const double buffer = 1000.0 * frames / output->sampleRate();
    std::printf(
        "host: the recording host in a real JVM, %d analytics calls over JNI; log: formatted, written to "
        "/dev/null\n",
        calls);
    std::printf(
        "output (SDL driver %s): opened on its thread; the first frame was drawn %.1f ms after the "
        "open began, and the first tap waited %.3f ms for the open\n",
        std::getenv("SDL_AUDIODRIVER"), firstFrame, waited);
    std::printf("output buffer: %d frames at %d Hz = %.2f ms%s\n", frames, output->sampleRate(), buffer,
                frames != startFrames ? " (reopened from a shorter one after an underrun)" : "");
    std::printf("underruns: %ld in %d taps (target 0, %s)\n", output->underruns(), kTaps,
                output->underruns() == 0 ? "met" : "missed");
    const Spread sound = spreadOf(withSound);
    printSpread("touch end to first sample not zero, clip opening with sound", withSound.size(), sound);
    printSpread("touch end to first sample above -60 dBFS, clip opening with sound", audibleWithSound.size(),
                spreadOf(audibleWithSound));
    printSpread("touch end to first sample not zero, clip opening with 25 ms of digital silence", withSilence.size(),
                spreadOf(withSilence));
    printSpread("touch end to first sample above -60 dBFS, clip opening with 25 ms of digital silence",
                audibleWithSilence.size(), spreadOf(audibleWithSilence));
    bench::printRatio("tap to first sample (clip opening with sound) / buffer duration", sound.median / buffer, 1.0);
    return 0;
}
