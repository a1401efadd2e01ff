#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioDevices.h"
#include "engine/audio/Mp3Input.h"
#include "engine/audio/Mp3Stream.h"
#include "engine/audio/SampleRing.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// how far decoding runs ahead of the device: 93 ms, so that a late feeder is rarely heard
constexpr size_t kAheadFrames = 4096;

std::string outputName(const std::string& device) {
    return device.empty() ? "(the system's default)" : "'" + device + "'";
}

}  // namespace

struct SdlAudioOutput::Clip {
    Clip(std::unique_ptr<Mp3Stream> mp3, size_t chunkFrames)
        : stream(std::move(mp3)), ring(kAheadFrames), chunk(2 * chunkFrames) {}

    // Decodes up to `frames` more, as far as the ring has room.
    void decode(size_t frames) {
        while (!decoded.load(std::memory_order_relaxed) && frames > 0) {
            const size_t wanted = std::min({frames, ring.room(), chunk.size() / 2});
            if (wanted == 0) return;
            const size_t got = stream->read(chunk.data(), wanted);
            ring.push(chunk.data(), got);
            frames -= got;
            if (got < wanted) decoded.store(true, std::memory_order_release);
        }
    }

    std::unique_ptr<Mp3Stream> stream;
    SampleRing ring;
    std::vector<float> chunk;
    std::atomic<bool> decoded{false};  // all of the stream is in the ring, or was
    std::atomic<bool> ended{false};    // and the device has had it all
};

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(const std::string& device) {
    std::unique_ptr<SdlAudioOutput> output(startAudio() ? new SdlAudioOutput(device) : nullptr);
    if (!output || !output->m_wake) {
        log("Cannot start the sound: %s; the app runs silent", SDL_GetError());
        return nullptr;
    }
    // the decoder's library too, so that the first tap finds it started
    startMp3Decoding();
    if (output->openDevice(kLowLatencyFrames)) {
        // a device chosen by name is confirmed, as the player may be sending it into a call
        if (!device.empty()) log("The sound output is '%s'", device.c_str());
        output->m_feeder = std::thread(&SdlAudioOutput::feed, output.get());
        return output;
    }
    const std::string why = SDL_GetError();  // before listing the devices sets another
    if (device.empty() && playbackDevices().empty()) {
        log("No sound device: the app runs silent");
    } else {
        log("Cannot open the sound output %s: %s; the app runs silent", outputName(device).c_str(), why.c_str());
    }
    return nullptr;
}

SdlAudioOutput::SdlAudioOutput(std::string device) : m_deviceName(std::move(device)), m_wake(SDL_CreateSemaphore(0)) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (m_device) SDL_CloseAudioDevice(m_device);
    if (m_feeder.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_feeding);
            m_quit = true;
        }
        SDL_SemPost(m_wake);
        m_feeder.join();
    }
    if (m_wake) SDL_DestroySemaphore(m_wake);
}

bool SdlAudioOutput::openDevice(int frames) {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = Uint16(frames);
    wanted.callback = &SdlAudioOutput::mixInto;
    wanted.userdata = this;
    // the rate the device prefers (the decoder resamples to it); SDL converts the rest
    SDL_AudioSpec obtained{};
    m_device = SDL_OpenAudioDevice(m_deviceName.empty() ? nullptr : m_deviceName.c_str(), 0, &wanted, &obtained,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m_device) return false;
    m_sampleRate = obtained.freq;
    m_bufferFrames = obtained.samples;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioOutput::mixInto(void* output, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(output)->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void SdlAudioOutput::mix(float* out, int frames) {
    size_t got = 0;
    if (Clip* clip = m_playing; clip && !clip->ended.load(std::memory_order_relaxed)) {
        got = clip->ring.pop(out, size_t(frames));
        if (got < size_t(frames)) {
            if (clip->decoded.load(std::memory_order_acquire) && clip->ring.empty()) {
                clip->ended.store(true, std::memory_order_release);
            } else {
                ++m_underruns;
            }
        }
        SDL_SemPost(m_wake);
    }
    std::fill(out + 2 * got, out + 2 * size_t(frames), 0.0f);
    if (m_monitor) m_monitor(out, frames);
}

void SdlAudioOutput::feed() {
    for (;;) {
        SDL_SemWait(m_wake);
        std::lock_guard<std::mutex> lock(m_feeding);
        if (m_quit) return;
        if (m_clip) m_clip->decode(kAheadFrames);
    }
}

bool SdlAudioOutput::play(const std::string& path) {
    stop();
    if (m_underruns.load() > 0 && m_bufferFrames < kSafeFrames) {
        // this device, on this machine, cannot be kept fed at the short buffer
        SDL_CloseAudioDevice(m_device);
        if (!openDevice(kSafeFrames)) {
            log("Cannot open the sound output %s: %s; the app runs silent", outputName(m_deviceName).c_str(),
                SDL_GetError());
        }
    }
    if (!m_device) return false;
    std::string why;
    std::unique_ptr<Mp3Stream> stream = Mp3Stream::open(path, m_sampleRate, why);
    if (!stream) {
        log("Cannot load the sound %s: %s", path.c_str(), why.c_str());
        return false;
    }
    auto clip = std::make_unique<Clip>(std::move(stream), size_t(m_bufferFrames));
    // primed: the first callback after the tap finds a buffer's worth
    clip->decode(size_t(m_bufferFrames));
    {
        std::lock_guard<std::mutex> lock(m_feeding);
        m_clip = std::move(clip);
    }
    SDL_LockAudioDevice(m_device);
    m_playing = m_clip.get();
    SDL_UnlockAudioDevice(m_device);
    SDL_SemPost(m_wake);
    return true;
}

void SdlAudioOutput::stop() {
    SDL_LockAudioDevice(m_device);
    m_playing = nullptr;
    SDL_UnlockAudioDevice(m_device);
    std::lock_guard<std::mutex> lock(m_feeding);
    m_clip.reset();
}

bool SdlAudioOutput::isPlaying() { return m_clip && !m_clip->ended.load(std::memory_order_acquire); }

void SdlAudioOutput::setMonitor(Monitor monitor) {
    SDL_LockAudioDevice(m_device);
    m_monitor = std::move(monitor);
    SDL_UnlockAudioDevice(m_device);
}

}  // namespace engine
