#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/nodes/Node.h"

namespace engine {

namespace {

// Counts a walk of the running entries for as long as it lasts.
class Walk {
public:
    explicit Walk(int& walking) : m_walking(walking) { ++m_walking; }
    ~Walk() { --m_walking; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    int& m_walking;
};

}  // namespace

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    // a long list dropped and built again between two frames leaves its actions' entries stopped:
    // dropped once they are most, so that they never pile up until the next frame
    if (m_walking == 0 && m_stopped > m_running.size() / 2) compact();
    m_running.push_back({target, RefPtr<Action>(action), target->m_lastAction});
    target->m_lastAction = uint32_t(m_running.size() - 1);
    action->start(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    uint32_t at = std::exchange(target->m_lastAction, Node::kNoAction);
    const Walk walk(m_walking);
    while (at != Node::kNoAction) {
        Running& running = m_running[at];
        at = running.previous;
        if (running.target != target) continue;
        running.target = nullptr;
        ++m_stopped;
        // let go at once, not at the next compaction: a long list dropped and built again
        // between two frames must not hold the actions of both
        RefPtr<Action> action = std::move(running.action);
        action->stop();
    }
}

size_t ActionManager::runningActionCount(const Node* target) const {
    size_t count = 0;
    for (uint32_t at = target->m_lastAction; at != Node::kNoAction; at = m_running[at].previous) {
        const Running& running = m_running[at];
        if (running.target == target && running.action->getTarget() == target) ++count;
    }
    return count;
}

double ActionManager::secondsUntilChange() const {
    double least = std::numeric_limits<double>::infinity();
    for (const Running& running : m_running) {
        if (running.target && running.action->getTarget() == running.target) {
            least = std::min(least, running.action->secondsUntilChange());
        }
    }
    return least;
}

void ActionManager::update(double dt) {
    {
        // actions started by a step wait for the next frame, past the entries there were at the
        // start; those stopped meanwhile are skipped
        const Walk walk(m_walking);
        const size_t count = m_running.size();
        for (size_t i = 0; i < count; ++i) {
            Node* target = m_running[i].target;
            if (!target || m_running[i].action->getTarget() != target || m_running[i].action->isDone()) continue;
            // a step may stop its own action, or remove its own target from the tree
            const RefPtr<Action> action = m_running[i].action;
            const RefPtr<Node> keep(target);
            double left = dt;
            action->step(left);
            if (action->isDone()) action->stop();
        }
    }
    compact();
}

void ActionManager::compact() {
    m_stopped = 0;
    const auto ended = [](const Running& r) { return !r.target || r.action->getTarget() != r.target; };
    if (std::none_of(m_running.begin(), m_running.end(), ended)) return;
    // a target of an entry not stopped is there still: its going would have stopped the entry
    for (const Running& running : m_running) {
        if (running.target) running.target->m_lastAction = Node::kNoAction;
    }
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(), ended), m_running.end());
    for (uint32_t at = 0; at < m_running.size(); ++at) {
        Node& target = *m_running[at].target;
        m_running[at].previous = std::exchange(target.m_lastAction, at);
    }
}

}  // namespace engine
