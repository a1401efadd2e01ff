/*
 * Counts step time towards a duration and hands back through dt what a step had beyond it; until
 * then it uses up the whole step.
 */
#include "engine/actions/Delay.h"

#include <algorithm>

#include "engine/actions/Timing.h"

namespace engine {

Delay* Delay::create(double seconds) { return static_cast<Delay*>((new Delay(seconds))->autorelease()); }

void Delay::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
    m_done = false;
}

double Delay::secondsUntilChange() const { return m_done ? 0 : std::max(0.0, m_duration - m_elapsed); }

void Delay::step(double& dt) {
    m_elapsed += dt;
    dt = 0;
    if (reached(m_elapsed, m_duration)) {
        // A 1 s wait at 0.9 given 0.25 leaves 0.15; one that ends just short, within the epsilon,
        // leaves 0.
        dt = m_elapsed > m_duration ? m_elapsed - m_duration : 0;
        m_done = true;
    }
}

}  // namespace engine
