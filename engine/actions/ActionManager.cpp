#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    m_running.push_back({target, RefPtr<Action>(action)});
    action->start(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Running& running : m_running) {
        if (running.target == target) {
            running.action->stop();
            running.target = nullptr;
        }
    }
    // entries are erased at the end of update() when one is in progress
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(),
                                   [](const Running& r) { return r.target == nullptr; }),
                    m_running.end());
}

size_t ActionManager::runningActionCount(const Node* target) const {
    return size_t(std::count_if(m_running.begin(), m_running.end(),
                                [&](const Running& r) { return r.target == target; }));
}

void ActionManager::update(double dt) {
    // actions started or stopped by a step take effect in this snapshot's terms: new ones wait
    // for the next frame, stopped ones are skipped
    const std::vector<Running> snapshot = m_running;
    for (const Running& running : snapshot) {
        Action& action = *running.action;
        if (action.getTarget() != running.target || action.isDone()) continue;
        RefPtr<Node> keep(running.target);  // a step may remove its own target from the tree
        double left = dt;
        action.step(left);
        if (action.isDone()) action.stop();
    }
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(),
                                   [](const Running& r) { return r.action->getTarget() != r.target; }),
                    m_running.end());
}

}  // namespace engine
