#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <limits>

#include "engine/nodes/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    m_positions[target].push_back(m_running.size());
    m_running.push_back({target, RefPtr<Action>(action)});
    action->start(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const auto found = m_positions.find(target);
    if (found == m_positions.end()) return;
    const std::vector<size_t> positions = std::move(found->second);
    m_positions.erase(found);
    for (const size_t at : positions) {
        Running& running = m_running[at];
        if (running.target != target) continue;
        running.target = nullptr;
        // let go at once, not at the next frame's compaction: a long list dropped and built again
        // between two frames must not hold the actions of both
        RefPtr<Action> action = std::move(running.action);
        action->stop();
    }
}

size_t ActionManager::runningActionCount(const Node* target) const {
    const auto found = m_positions.find(target);
    if (found == m_positions.end()) return 0;
    return size_t(std::count_if(found->second.begin(), found->second.end(), [&](size_t at) {
        const Running& running = m_running[at];
        return running.target == target && running.action->getTarget() == target;
    }));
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
    // actions started or stopped by a step take effect in this snapshot's terms: new ones wait
    // for the next frame, stopped ones are skipped
    const std::vector<Running> snapshot = m_running;
    for (const Running& running : snapshot) {
        if (!running.target) continue;
        Action& action = *running.action;
        if (action.getTarget() != running.target || action.isDone()) continue;
        RefPtr<Node> keep(running.target);  // a step may remove its own target from the tree
        double left = dt;
        action.step(left);
        if (action.isDone()) action.stop();
    }
    compact();
}

void ActionManager::compact() {
    const auto ended = [](const Running& r) { return !r.target || r.action->getTarget() != r.target; };
    if (std::none_of(m_running.begin(), m_running.end(), ended)) return;
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(), ended), m_running.end());
    m_positions.clear();
    for (size_t at = 0; at < m_running.size(); ++at) m_positions[m_running[at].target].push_back(at);
}

}  // namespace engine
