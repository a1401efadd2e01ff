/*
 * Builds actions out of other actions by forwarding start, step and stop to an inner one and
 * reading from dt the time it left. When the inner action is done, the same step starts the next
 * one, or the same one again, with that rest.
 */
#include "engine/actions/Sequence.h"

#include <limits>

namespace engine {

Sequence::Sequence(std::initializer_list<Action*> actions) {
    m_actions.reserve(actions.size());
    for (Action* action : actions) {
        if (action) m_actions.emplace_back(action);
    }
}

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return static_cast<Sequence*>((new Sequence(actions))->autorelease());
}

void Sequence::start(Node* target) {
    Action::start(target);
    m_current = 0;
    if (!m_actions.empty()) m_actions[0]->start(target);
}

void Sequence::step(double& dt) {
    // With delays of 0.1 and 0.2 s, a step of 0.25 ends the first and takes the 0.15 left into the
    // second. An empty sequence leaves dt whole.
    while (m_current < m_actions.size()) {
        Action& action = *m_actions[m_current];
        action.step(dt);
        // a step may have stopped this sequence (a call that removed the target)
        if (!m_target || !action.isDone()) return;
        if (++m_current < m_actions.size()) m_actions[m_current]->start(m_target);
    }
}

double Sequence::secondsUntilChange() const {
    return m_current < m_actions.size() ? m_actions[m_current]->secondsUntilChange() : 0;
}

void Sequence::stop() {
    // Just the current action is started and unfinished; a finished sequence has none to stop.
    if (m_current < m_actions.size()) m_actions[m_current]->stop();
    Action::stop();
}

RepeatForever* RepeatForever::create(Action* action) {
    return static_cast<RepeatForever*>((new RepeatForever(action))->autorelease());
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (m_action) m_action->start(target);
}

void RepeatForever::step(double& dt) {
    if (!m_action) return;
    for (;;) {
        const double before = dt;
        m_action->step(dt);
        if (!m_target || !m_action->isDone()) return;
        // Restarted before the check below, so that the next frame finds it ready to run and not
        // still done.
        m_action->start(m_target);
        // a round that took no time would repeat without end within one frame
        if (dt == before) return;
    }
}

double RepeatForever::secondsUntilChange() const {
    return m_action ? m_action->secondsUntilChange() : std::numeric_limits<double>::infinity();
}

void RepeatForever::stop() {
    if (m_action) m_action->stop();
    Action::stop();
}

}  // namespace engine
