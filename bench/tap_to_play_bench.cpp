// Tap to play: from the end of a touch on a playable row's title strip to the return of the audio
// player's play call, for a 3 s mp3 from a pack in the writable directory, on SDL_mixer's real
// background-music channel (the dummy output driver), beside the duration of one output buffer.
// Every tap starts from silence. No host is registered, so the analytics event is only logged.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "core/shell/AppShell.h"
#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    for (const auto& [value, bytes] : {std::pair<uint32_t, int>{16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * 2, 4},
                                       {2, 2}, {16, 2}}) {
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
        records += "<key>" + std::to_string(j) + "</key><dict><key>autor</key><string>Автор</string>"
                   "<key>text</key><string>Звук</string><key>picture</key><string>memes_01.png</string>"
                   "<key>sound</key><string>" + sound + "</string><key>id_sound</key><string>" + std::to_string(j) +
                   "</string><key>coin</key><string>0</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>0</key><dict>"
           "<key>file_in_device</key><string>1</string><key>name_in_menu</key><string>Мемы</string>"
           "<key>name_sounds</key><dict>" + records + "</dict></dict></dict></plist>";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempDir data;
    if (!writeToneMp3(data, "tone.mp3")) return 1;
    testsupport::writeFile(data.file("download.plist"), oneCategory("tone.mp3"));
    engine::FileUtils::shared().setResourceRoot(SOUNDBOARD_RESOURCE_DIR);
    engine::FileUtils::shared().setWritablePath(data.path());
    engine::setLogSink([](const std::string&) {});

    std::unique_ptr<engine::SdlMixerBackend> output = engine::SdlMixerBackend::open();
    if (!output) return 1;
    auto timed = std::make_unique<TimedBackend>(std::move(output));
    TimedBackend& backend = *timed;
    engine::AudioPlayer::shared().setBackend(std::move(timed));

    AppShell shell;
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("bench", {450, 800}));
    if (!shell.run()) return 1;
    UserSettings::shared()->setBoolForKey("show", false);  // no rate window over the list
    HelloWorld& scene = *SM::shared()->returnHello();
    scene.endLoadSettigs();
    scene.onClouseStartOkno(&scene);
    const engine::RefPtr<engine::Node> row = engine::Node::create();
    row->setTag(0);
    scene.parsePlistCategory(row.get());
    engine::Node* strip = scene.listScrollView->getChildByTag(0);
    const engine::Rect box = strip->getWorldBoundingBox();
    const engine::Vec2 at{box.midX(), box.midY()};

    std::vector<double> toPlay;
    for (int i = 0; i < 200; ++i) {
        engine::AudioPlayer::shared().stopBackgroundMusic();
        director->touchBegan(0, at);
        director->step(1.f / 60);
        backend.playReturned = {};
        const Clock::time_point touchEnds = Clock::now();
        director->touchEnded(0, at);
        if (backend.playReturned == Clock::time_point()) return 1;  // the tap played nothing
        toPlay.push_back(std::chrono::duration<double, std::milli>(backend.playReturned - touchEnds).count());
        director->step(1.f / 60);
    }
    const double buffer = 1000.0 * engine::SdlMixerBackend::kBufferFrames / engine::SdlMixerBackend::kSampleRate;
    const double played = median(toPlay);
    std::printf("touch end to play returned (3 s mp3, SDL_mixer): median %.3f ms, max %.3f ms\n", played,
                *std::max_element(toPlay.begin(), toPlay.end()));
    std::printf("output buffer: %d frames at %d Hz = %.2f ms; a fifth of it: %.2f ms\n",
                engine::SdlMixerBackend::kBufferFrames, engine::SdlMixerBackend::kSampleRate, buffer, buffer / 5);
    std::printf("tap to play / buffer duration: %.3f\n", played / buffer);
    director->runWithScene(nullptr);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
