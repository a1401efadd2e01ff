#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/UserSettings.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "tests/support/SceneFixture.h"

namespace testsupport {

// One sound record of the catalogue, every value as the file writes it.
struct SoundRecord {
    std::string autor, text, picture, sound, id, coin;
    bool coinAsInteger = false;  // <integer> rather than <string>
};

inline std::string escapedXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else out += c;
    }
    return out;
}

// A catalogue of ready categories, each with its sound records under "name_sounds".
inline std::string soundCatalogue(const std::vector<std::vector<SoundRecord>>& categories) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
    for (size_t c = 0; c < categories.size(); ++c) {
        xml += "<key>" + std::to_string(c) +
               "</key><dict><key>file_in_device</key><string>1</string>"
               "<key>name_in_menu</key><string>Категория " +
               std::to_string(c) +
               "</string>"
               "<key>image</key><string>icon_memes.png</string><key>name_sounds</key><dict>";
        for (size_t j = 0; j < categories[c].size(); ++j) {
            const SoundRecord& r = categories[c][j];
            const char* coinTag = r.coinAsInteger ? "integer" : "string";
            xml += "<key>" + std::to_string(j) + "</key><dict>";
            for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"autor", r.autor},
                                             {"text", r.text},
                                             {"picture", r.picture},
                                             {"sound", r.sound},
                                             {"id_sound", r.id}}) {
                xml += std::string("<key>") + key + "</key><string>" + escapedXml(value) + "</string>";
            }
            xml += std::string("<key>coin</key><") + coinTag + ">" + escapedXml(r.coin) + "</" + coinTag + "></dict>";
        }
        xml += "</dict></dict>";
    }
    return xml + "</dict></plist>";
}

// A free sound from the shipped resources: memes_0N.png and memes_0N.mp3.
inline SoundRecord shippedSound(int n, const std::string& coin = "0") {
    const std::string name = "memes_0" + std::to_string(n);
    return {"Автор " + std::to_string(n),
            "Текст " + std::to_string(n),
            name + ".png",
            name + ".mp3",
            std::to_string(100 + n),
            coin};
}

// Plays nothing, but reports playing for a sound's length on a clock the test moves, and keeps the
// paths it was asked to play.
class RecordingAudio : public engine::SilentAudioBackend {
public:
    explicit RecordingAudio(const double& now) : SilentAudioBackend([&now] { return now; }) {}
    bool play(const std::string& path) override {
        played.push_back(path);
        return SilentAudioBackend::play(path);
    }
    std::vector<std::string> played;
};

// The app on the shipped resources with a catalogue of sound records, past its start page, with the
// audio player on a recording backend whose clock the test moves.
class SoundListFixture : public SceneFixture {
protected:
    SoundListFixture() {
        auto backend = std::make_unique<RecordingAudio>(now);
        audio = backend.get();
        engine::AudioPlayer::shared().setBackend(std::move(backend));
        // the store lives as long as the process: every test starts from the first-run values it uses
        UserSettings* settings = UserSettings::shared();
        settings->setLongForKey("coins", 30);
        settings->setStringForKey("unlock", "");
        settings->setBoolForKey("iCloud", false);
        settings->setBoolForKey("show", true);
        settings->setIntegerForKey("monax", 15);
        settings->setBoolForKey("my_tar", true);
        settings->setBoolForKey("video_sharing_apple_and_google", false);
    }
    ~SoundListFixture() override {
        engine::AudioPlayer::shared().setBackend(std::make_unique<engine::SilentAudioBackend>());
    }

    void openApp(const std::vector<std::vector<SoundRecord>>& categories, engine::Size frame = {450, 800}) {
        writeFile(data.file("download.plist"), soundCatalogue(categories));
        launch(frame);
        scene().endLoadSettigs();
        scene().onClouseStartOkno(&scene());
    }

    float top() const { return scene().listScrollView->getBoundingBox().maxY(); }
    float right() const { return scene().visibleOrigin.x + scene().visibleSize.width; }
    // A row's centre line in the list view's inner area, as a list of `count` sounds lays it out.
    float rowY(int index, int count) const { return float(top() * (-0.2 * index - 0.1 + 0.2 * std::max(5, count))); }
    // The design point at a fraction of the right edge on a row's centre line, as the view shows it now.
    engine::Vec2 rowPoint(int index, int count, float rightFraction) const {
        return {right() * rightFraction, rowY(index, count) + scene().listScrollView->getInnerOffset()};
    }

    // Taps the title strip of menu row `category` of a menu of `categories` categories.
    void openCategory(int category, int categories) {
        const int rows = std::max(5, categories + 1);
        tap(right() * 0.7f,
            top() * (0.2f * float(rows) - 0.2f * float(category) - 0.1f) + scene().listScrollView->getInnerOffset());
    }
    void tapStrip(int index, int count) { tapAt(rowPoint(index, count, 0.7f)); }
    void tapShare(int index, int count) { tapAt(rowPoint(index, count, 0.95f)); }
    void tapUnlock(int index, int count) { tapAt(rowPoint(index, count, 0.9f)); }
    void tapAt(engine::Vec2 point) { tap(point.x, point.y); }
    // A tap whose end is the last thing that happened: no frame has been stepped since.
    void pressAndRelease(engine::Vec2 point) {
        engine::Director::getInstance()->touchBegan(0, point);
        step();
        engine::Director::getInstance()->touchEnded(0, point);
    }
    void tapBackArrow() { tap(scene().layoutWidth * 0.355f, scene().winSize.height * 0.93f); }

    // The direct child of the list view that carries a tag, or null.
    template <typename Node>
    Node* listChild(int tag) const {
        return dynamic_cast<Node*>(scene().listScrollView->getChildByTag(tag));
    }
    engine::ImageMenuItem* playItem(int index) const { return listChild<engine::ImageMenuItem>(index + 770); }
    // Every node of the list view of the given type named `name`.
    template <typename Node>
    std::vector<Node*> named(const std::string& name) const {
        std::vector<Node*> found;
        for (engine::Node* n : find(*scene().listScrollView, [&](engine::Node* node) {
                 return node->getName() == name && dynamic_cast<Node*>(node);
             })) {
            found.push_back(static_cast<Node*>(n));
        }
        return found;
    }

    bool playing() const { return engine::AudioPlayer::shared().isBackgroundMusicPlaying(); }
    std::string content(const std::string& name) const { return engine::FileUtils::shared().contentRoot() + name; }
    // The rate-the-app window is open when its container hangs in the scene.
    bool rateWindowOpen() const { return scene().rateWindowNode->getParent() == &scene(); }
    bool hasTexture(const std::string& name) const {
        return engine::Director::getInstance()->getTextureCache().contains(
            engine::FileUtils::shared().fullPathForFilename(name));
    }

    double now = 100;
    RecordingAudio* audio = nullptr;
};

}  // namespace testsupport
