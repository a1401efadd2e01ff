#pragma once

#include <cstddef>
#include <cstdint>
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
        Node* target;           // null once stopped; the entry goes at the next compaction
        RefPtr<Action> action;  // null once its target stopped it
        uint32_t previous;      // the same target's entry before this one, or Node::kNoAction
    };
    // Drops the stopped and finished entries and chains the others again by target.
    void compact();

    // in the order they started, which is the order they step in; each target's entries chain back
    // from its last, which the target keeps, so that a node going away costs its own actions only
    std::vector<Running> m_running;
    size_t m_stopped = 0;  // entries stopped since the last compaction
    int m_walking = 0;     // walks of m_running under way, which need its entries where they are
};

}  // namespace engine
