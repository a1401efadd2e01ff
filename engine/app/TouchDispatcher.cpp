/*
 * Follows each touch id from its beginning to its end or cancellation. A beginning touch is
 * offered to accepting nodes from the last drawn back; the one that claims it is stored with its
 * intercepting ancestors. Moves go to the interceptors first, and one of them may become the
 * claimer. Counted references keep these nodes alive while handlers change the tree. touchTargetAt
 * makes a similar search without calling the touch handlers.
 */
#include "engine/app/TouchDispatcher.h"

#include "engine/nodes/DrawOrder.h"

namespace engine {

void TouchDispatcher::touchBegan(Node* root, int id, Vec2 location, double time) {
    // An id that begins again while tracked cancels its old touch, so the old claimer is not left
    // waiting for an end. This happens even when the new root is null.
    if (m_touches.count(id)) touchCancelled(id, location, time);
    if (!root) return;

    Tracked tracked;
    tracked.root = root;
    tracked.touch = Touch{id, location, location, location, time};
    std::vector<RefPtr<Node>> targets;
    auto collect = [&targets](Node* node) {
        if (node->acceptsTouches()) targets.emplace_back(node);
    };
    visitInDrawOrder(root, collect);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        // an earlier target's handler may have changed the tree
        if (!(*it)->isDescendantOf(root) || !(*it)->isVisibleInTree() || !(*it)->acceptsTouches()) continue;
        if ((*it)->onTouchBegan(tracked.touch)) {
            tracked.claimer = *it;
            break;
        }
    }
    if (!tracked.claimer) return;
    // Walking up from the claimer stores the innermost interceptor first; touchMoved relies on
    // that order when it drops entries.
    for (Node* p = tracked.claimer->getParent(); p; p = p->getParent()) {
        if (p->interceptsTouches()) {
            tracked.interceptors.emplace_back(p);
            p->interceptTouchBegan(tracked.touch);
        }
    }
    m_touches[id] = std::move(tracked);
}

bool TouchDispatcher::advance(Tracked& tracked, Vec2 location, double time) {
    // Saved before the location is overwritten, so handlers can work out the distance of this
    // step. The touch is updated even when the answer is false.
    tracked.touch.previousLocation = tracked.touch.location;
    tracked.touch.location = location;
    tracked.touch.time = time;
    // a claimer taken out of the tree hears no more of the touch
    return tracked.claimer->isDescendantOf(tracked.root.get());
}

void TouchDispatcher::touchMoved(int id, Vec2 location, double time) {
    auto found = m_touches.find(id);
    if (found == m_touches.end()) return;
    Tracked& tracked = found->second;
    if (!advance(tracked, location, time)) {
        m_touches.erase(found);
        return;
    }
    for (size_t i = 0; i < tracked.interceptors.size(); ++i) {
        RefPtr<Node> interceptor = tracked.interceptors[i];
        // With three interceptors, if the one at index 1 takes the touch, entries 0 and 1 are
        // dropped and just entry 2 keeps watching.
        if (interceptor->interceptTouchMoved(tracked.touch)) {
            RefPtr<Node> previous = tracked.claimer;
            tracked.claimer = interceptor;
            // the scroll views outside the one that took over keep watching
            tracked.interceptors.erase(tracked.interceptors.begin(),
                                       tracked.interceptors.begin() + std::ptrdiff_t(i) + 1);
            previous->onTouchCancelled(tracked.touch);
            break;
        }
    }
    // After a takeover this is the new claimer, which therefore gets the same move that made it
    // take over.
    RefPtr<Node> claimer = tracked.claimer;
    claimer->onTouchMoved(tracked.touch);
}

void TouchDispatcher::touchEnded(int id, Vec2 location, double time) { finish(id, location, time, Phase::Ended); }

void TouchDispatcher::touchCancelled(int id, Vec2 location, double time) {
    finish(id, location, time, Phase::Cancelled);
}

Node* touchTargetAt(Node& root, Vec2 location) {
    std::vector<Node*> targets;
    auto collect = [&targets](Node* node) {
        if (node->acceptsTouches()) targets.push_back(node);
    };
    visitInDrawOrder(&root, collect);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        // a target answers with a node of the tree the caller holds, only looked at on the way
        if (const Node* target = (*it)->touchTargetAt(location)) return const_cast<Node*>(target);
    }
    return nullptr;
}

void TouchDispatcher::finish(int id, Vec2 location, double time, Phase phase) {
    auto found = m_touches.find(id);
    if (found == m_touches.end()) return;
    // The record leaves the map before any handler runs, so a handler that calls back into the
    // dispatcher finds the id free.
    Tracked tracked = std::move(found->second);
    m_touches.erase(found);
    if (!advance(tracked, location, time)) return;
    // Interceptors hear the same call for an ended and a cancelled touch; just the claimer is told
    // which it was.
    for (const RefPtr<Node>& interceptor : tracked.interceptors) interceptor->interceptTouchEnded(tracked.touch);
    if (phase == Phase::Ended) {
        tracked.claimer->onTouchEnded(tracked.touch);
    } else {
        tracked.claimer->onTouchCancelled(tracked.touch);
    }
}

}  // namespace engine
