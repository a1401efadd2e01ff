#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Touch.h"

namespace engine {

// Hands touches (in design coordinates) to the touch targets of a tree, topmost drawn first.
// Invisible nodes, and everything under them, take nothing; the first target that claims a touch
// swallows it and hears the rest of it, unless a scroll view around it takes it over.
class TouchDispatcher {
public:
    void touchBegan(Node* root, int id, Vec2 location, double time);
    void touchMoved(int id, Vec2 location, double time);
    void touchEnded(int id, Vec2 location, double time);
    void touchCancelled(int id, Vec2 location, double time);

private:
    struct Tracked {
        Touch touch;
        RefPtr<Node> root;
        RefPtr<Node> claimer;
        std::vector<RefPtr<Node>> interceptors;  // innermost first
    };
    enum class Phase { Ended, Cancelled };

    void finish(int id, Vec2 location, double time, Phase phase);
    bool advance(Tracked& tracked, Vec2 location, double time);

    std::map<int, Tracked> m_touches;
};

// What a touch beginning at the point would go to, asking nothing of the targets (see
// Node::touchTargetAt); null when it would go to nothing.
Node* touchTargetAt(Node& root, Vec2 location);

}  // namespace engine
