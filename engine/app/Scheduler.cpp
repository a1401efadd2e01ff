/*
 * Keeps an ordered list of distinct nodes and passes each frame's time step to them. It loops over
 * a copy, so an update may schedule or unschedule nodes meanwhile; a node added then waits for the
 * next frame.
 */
#include "engine/app/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    if (target && !isScheduled(target)) m_targets.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), target), m_targets.end());
}

bool Scheduler::isScheduled(const Node* target) const {
    return std::find(m_targets.begin(), m_targets.end(), target) != m_targets.end();
}

void Scheduler::update(float dt) {
    const std::vector<Node*> snapshot = m_targets;
    for (Node* target : snapshot) {
        // an earlier update may have unscheduled (or freed) this one
        if (!isScheduled(target)) continue;
        // A node may lose its last other owner inside its own update; this reference keeps it
        // alive until the call returns.
        RefPtr<Node> keep(target);
        target->update(dt);
    }
}

}  // namespace engine
