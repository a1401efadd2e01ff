#pragma once

#include <cstddef>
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
    void update(double dt);

private:
    struct Running {
        Node* target;
        RefPtr<Action> action;
    };
    std::vector<Running> m_running;
};

}  // namespace engine
