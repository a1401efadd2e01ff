#include "engine/ui/ExtentIndex.h"

#include <algorithm>
#include <limits>

#include "engine/nodes/Node.h"

namespace engine {

namespace {

// how far outside its box a child still counts as near, so that rounding never drops an edge row
constexpr float kMargin = 1;
// a child this many times taller than the typical one is looked at on its own
constexpr float kTallFactor = 4;

// The vertical span of a node and all it draws, in the coordinates `transform` maps to, clearing
// the marks of every node it looks at.
void spanOf(Node& node, const AffineTransform& transform, float& bottom, float& top) {
    const Size size = node.getContentSize();
    const Rect box = transform.apply(Rect(0, 0, size.width, size.height));
    bottom = std::min(bottom, box.minY());
    top = std::max(top, box.maxY());
    node.clearLayoutChanged();
    if (node.clipsChildren()) return;
    for (const RefPtr<Node>& child : node.treeChildren()) {
        spanOf(*child, transform.concat(child->nodeToParentTransform()), bottom, top);
    }
}

}  // namespace

void ExtentIndex::rebuild(Node& node) {
    m_byBottom.clear();
    m_tall.clear();
    const auto& children = node.treeChildren();
    std::vector<float> heights;
    heights.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        Node& child = *children[i];
        float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
        spanOf(child, child.nodeToParentTransform(), bottom, top);
        m_byBottom.push_back({bottom - kMargin, top + kMargin, i});
        heights.push_back(top - bottom);
    }
    node.clearLayoutChanged();
    if (heights.empty()) return;
    std::nth_element(heights.begin(), heights.begin() + std::ptrdiff_t(heights.size() / 2), heights.end());
    const float tallLimit = heights[heights.size() / 2] * kTallFactor + 2 * kMargin;
    const auto tall = std::stable_partition(m_byBottom.begin(), m_byBottom.end(),
                                            [&](const Extent& e) { return e.top - e.bottom <= tallLimit; });
    m_tall.assign(tall, m_byBottom.end());
    m_byBottom.erase(tall, m_byBottom.end());
    m_tallestOrdinary = 0;
    for (const Extent& e : m_byBottom) m_tallestOrdinary = std::max(m_tallestOrdinary, e.top - e.bottom);
    std::sort(m_byBottom.begin(), m_byBottom.end(),
              [](const Extent& a, const Extent& b) { return a.bottom < b.bottom; });
}

const std::vector<size_t>& ExtentIndex::childrenNear(Node& node, float bottom, float top) {
    if (node.hasLayoutChanged()) rebuild(node);
    m_near.clear();
    // an ordinary child reaching the band starts at most its height below it
    const auto byBottom = [](const Extent& e, float y) { return e.bottom < y; };
    auto it = std::lower_bound(m_byBottom.begin(), m_byBottom.end(), bottom - m_tallestOrdinary, byBottom);
    for (; it != m_byBottom.end() && it->bottom <= top; ++it) {
        if (it->top >= bottom) m_near.push_back(it->child);
    }
    for (const Extent& e : m_tall) {
        if (e.bottom <= top && e.top >= bottom) m_near.push_back(e.child);
    }
    std::sort(m_near.begin(), m_near.end());
    return m_near;
}

}  // namespace engine
