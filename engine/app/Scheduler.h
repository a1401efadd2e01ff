#pragma once

#include <vector>

namespace engine {

class Node;

// Calls update(dt) on the nodes that asked for frame updates, in the order they asked.
class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isScheduled(const Node* target) const;
    bool hasTargets() const { return !m_targets.empty(); }
    void update(float dt);

private:
    std::vector<Node*> m_targets;  // not owned: a node unschedules itself when it goes
};

}  // namespace engine
