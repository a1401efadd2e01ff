#include "engine/audio/ThreadOpenedOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

namespace {

using Opening = std::shared_future<std::shared_ptr<SdlAudioOutput>>;

// A process that ends while an output opens waits for it, so that the line saying how the open
// went is written.
struct OpensInFlight {
    std::mutex lock;
    std::vector<std::pair<const ThreadOpenedOutput*, Opening>> opens;
    ~OpensInFlight() {
        std::lock_guard<std::mutex> held(lock);
        for (const auto& open : opens) open.second.wait();
    }
};

OpensInFlight& opensInFlight() {
    static OpensInFlight inFlight;
    return inFlight;
}

}  // namespace

ThreadOpenedOutput::ThreadOpenedOutput(const std::string& device)
    : m_opening(std::async(std::launch::async, [device] {
                    std::shared_ptr<SdlAudioOutput> output(SdlAudioOutput::open(device));
                    // SDL keeps a thread's error text until told to let go, and this thread is not one of its own
                    SDL_TLSCleanup();
                    return output;
                }).share()) {
    OpensInFlight& inFlight = opensInFlight();
    std::lock_guard<std::mutex> held(inFlight.lock);
    inFlight.opens.emplace_back(this, m_opening);
}

ThreadOpenedOutput::~ThreadOpenedOutput() {
    OpensInFlight& inFlight = opensInFlight();
    std::lock_guard<std::mutex> held(inFlight.lock);
    inFlight.opens.erase(std::remove_if(inFlight.opens.begin(), inFlight.opens.end(),
                                        [this](const auto& open) { return open.first == this; }),
                         inFlight.opens.end());
}

AudioBackend& ThreadOpenedOutput::output() {
    if (!m_output) {
        m_output = m_opening.get();
        if (!m_output) m_output = std::make_shared<SilentAudioBackend>();
    }
    return *m_output;
}

bool ThreadOpenedOutput::isOpen() const {
    return m_output || m_opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ThreadOpenedOutput::stop() {
    if (isOpen()) output().stop();
}

bool ThreadOpenedOutput::isPlaying() { return isOpen() && output().isPlaying(); }

}  // namespace engine
