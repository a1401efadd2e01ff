#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node does over time. The action manager steps it once a frame; step() consumes what
// it needs of dt and leaves the rest there, so a sequence hands leftover time to its next action.
class Action : public Ref {
public:
    virtual void start(Node* target) { m_target = target; }
    virtual void step(double& dt) = 0;
    virtual bool isDone() const = 0;
    // How long the action can go on without changing anything on screen, so that the frame loop
    // may sleep meanwhile: 0 for one that changes something every frame.
    virtual double secondsUntilChange() const { return 0; }
    virtual void stop() { m_target = nullptr; }
    Node* getTarget() const { return m_target; }

protected:
    Action() = default;
    Node* m_target = nullptr;  // not owned: a node's actions stop before the node goes
};

}  // namespace engine
