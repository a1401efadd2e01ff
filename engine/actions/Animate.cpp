/*
 * Picks the frame from the total elapsed time instead of counting steps, so a late step skips
 * pictures rather than delaying the rest. Starting resets the progress, which lets the same action
 * run again.
 */
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/actions/Timing.h"
#include "engine/nodes/Sprite.h"

namespace engine {

Animate* Animate::create(std::vector<std::string> frames, double secondsPerFrame) {
    return static_cast<Animate*>((new Animate(std::move(frames), secondsPerFrame))->autorelease());
}

void Animate::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
    // An empty list is done at once, so step() never takes an index from a size of zero.
    m_done = m_frames.empty();
    m_shown = m_frames.size();  // nothing shown yet: the first step shows frame 0
}

void Animate::show(size_t frame) {
    if (frame == m_shown) return;
    m_shown = frame;
    // the same file shown twice in a row needs no new texture
    if (auto* sprite = dynamic_cast<Sprite*>(m_target); sprite && sprite->getFileName() != m_frames[frame]) {
        sprite->setTexture(m_frames[frame]);
    }
}

double Animate::secondsUntilChange() const {
    // Before the first step the wait is 0, so that frame 0 appears without delay.
    if (m_done || m_shown == m_frames.size()) return 0;
    const double nextFrameAt = double(m_shown + 1) * m_secondsPerFrame;
    return std::max(0.0, nextFrameAt - m_elapsed);
}

void Animate::step(double& dt) {
    if (m_done) return;
    m_elapsed += dt;
    dt = 0;
    const double total = duration();
    if (reached(m_elapsed, total)) {
        show(m_frames.size() - 1);
        // With 3 frames of 0.1 s, a step that reaches 0.35 s hands 0.05 s on.
        dt = std::max(0.0, m_elapsed - total);
        m_done = true;
        return;
    }
    const auto frame = size_t((m_elapsed + kTimeEpsilon) / m_secondsPerFrame);
    show(std::min(frame, m_frames.size() - 1));
}

}  // namespace engine
