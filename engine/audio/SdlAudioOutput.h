#pragma once

#include <SDL_audio.h>
#include <SDL_mutex.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioPlayer.h"

namespace engine {

// The background-music channel on SDL's sound, mixed by our own callback: a clip is decoded ahead
// of the device on a thread of its own, its first buffer on the tap itself, so that the first
// callback after a tap has its samples. The device runs at 256 frames (5.8 ms at 44.1 kHz); once a
// callback finds the playing clip's samples not decoded yet there (an underrun), it is reopened at
// 512 frames before the next clip, for good.
class SdlAudioOutput : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kLowLatencyFrames = 256;
    static constexpr int kSafeFrames = 512;

    // The output named as playbackDevices() names it, "" the system's default; null (and logged in
    // one line) when it cannot be opened.
    static std::unique_ptr<SdlAudioOutput> open(const std::string& device = "");
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool play(const std::string& path) override;
    void stop() override;
    bool isPlaying() override;

    int bufferFrames() const { return m_bufferFrames; }
    int sampleRate() const { return m_sampleRate; }
    // Callbacks that found the playing clip's next samples not decoded yet, since the output opened.
    long underruns() const { return m_underruns.load(); }

    // Sees every buffer the callback fills (stereo frames), on the device's thread, as it goes out.
    using Monitor = std::function<void(const float* samples, int frames)>;
    void setMonitor(Monitor monitor);

private:
    struct Clip;

    explicit SdlAudioOutput(std::string device);
    bool openDevice(int frames);
    static void mixInto(void* output, Uint8* stream, int bytes);
    void mix(float* out, int frames);
    void feed();

    std::string m_deviceName;  // "" the system's default
    SDL_AudioDeviceID m_device = 0;
    int m_bufferFrames = 0;
    int m_sampleRate = 0;
    std::atomic<long> m_underruns{0};
    // the callback's, changed under the device's lock
    Monitor m_monitor;
    Clip* m_playing = nullptr;
    // the clip that plays, changed on the player's thread; the feeder decodes it under m_feeding
    std::unique_ptr<Clip> m_clip;
    std::mutex m_feeding;
    bool m_quit = false;
    SDL_sem* m_wake = nullptr;  // posted when the feeder may have room to fill
    std::thread m_feeder;
};

}  // namespace engine
