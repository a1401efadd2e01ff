#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// Where a node's children lie from bottom to top, so that those near a band of its height are found
// without walking the others. Each child counts with its whole subtree (a clipping node with its
// box). Rebuilt when the node reports that its layout changed.
class ExtentIndex {
public:
    // Positions in node.treeChildren(), in draw order, of the children that may reach the band
    // [bottom, top] of the node's own coordinates.
    const std::vector<size_t>& childrenNear(Node& node, float bottom, float top);

private:
    struct Extent {
        float bottom, top;
        size_t child;
    };
    void rebuild(Node& node);

    std::vector<Extent> m_byBottom;  // children of ordinary height, by their lower edge
    std::vector<Extent> m_tall;      // the few much taller than the rest, always looked at
    float m_tallestOrdinary = 0;
    std::vector<size_t> m_near;
};

}  // namespace engine
