#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

// Steps every running action once a frame. It owns the actions; it does not own their targets,
// whose cleanup and destruction stop their actions.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(Node* target);
    size_t runningActionCount(const Node* target) const;
    // The least of the running actions' secondsUntilChange(); infinity when none runs.
    double secondsUntilChange() const;
    void update(double dt);

private:
    struct Running {
        Node* target;           // null once stopped; the entry goes at the end of the next update()
        RefPtr<Action> action;  // null once its target stopped it
    };
    // Drops the stopped and finished entries and finds the others again by target.
    void compact();

    std::vector<Running> m_running;  // in the order they started, which is the order they step in
    // where each target's entries stand in m_running, so that a node going away costs its own
    // actions only, not a scan of every running one
    std::unordered_map<const Node*, std::vector<size_t>> m_positions;
};

}  // namespace engine
