#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Shows image files one after another on a sprite, each for the same time. A file may be listed
// several times to hold it longer.
class Animate : public Action {
public:
    // Hands over one autoreleased reference.
    static Animate* create(std::vector<std::string> frames, double secondsPerFrame);
    void start(Node* target) override;
    void step(double& dt) override;
    bool isDone() const override { return m_done; }
    // until the next frame is due, whether or not it shows another file
    double secondsUntilChange() const override;
    double duration() const { return m_secondsPerFrame * double(m_frames.size()); }

private:
    Animate(std::vector<std::string> frames, double secondsPerFrame)
        : m_frames(std::move(frames)), m_secondsPerFrame(secondsPerFrame) {}
    void show(size_t frame);

    std::vector<std::string> m_frames;
    double m_secondsPerFrame;
    double m_elapsed = 0;
    size_t m_shown = 0;
    bool m_done = false;
};

}  // namespace engine
