#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SdlAudioOutput.h"

namespace engine {

// The sound output opened on a thread of its own, so that the first frame never waits for the
// device: a play that comes before the device is ready waits for it. Without a device it plays
// silently, as SilentAudioBackend does.
class ThreadOpenedOutput : public AudioBackend {
public:
    // Starts opening the output named as SdlAudioOutput::open takes it.
    explicit ThreadOpenedOutput(const std::string& device);
    ~ThreadOpenedOutput() override;
    ThreadOpenedOutput(const ThreadOpenedOutput&) = delete;
    ThreadOpenedOutput& operator=(const ThreadOpenedOutput&) = delete;

    bool play(const std::string& path) override { return output().play(path); }
    void stop() override;
    bool isPlaying() override;

    // The output, once open (waiting for it): SDL's, or the silent one.
    AudioBackend& output();

private:
    // before the output is open nothing plays, so what asks about playing need not wait for it
    bool isOpen() const;

    std::shared_future<std::shared_ptr<SdlAudioOutput>> m_opening;
    std::shared_ptr<AudioBackend> m_output;
};

}  // namespace engine
