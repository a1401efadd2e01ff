#include "engine/app/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// The box of a node's content rectangle on the canvas: two corners do when the node is not turned.
Rect boxOf(const AffineTransform& transform, Size size) {
    if (transform.b != 0 || transform.c != 0) return transform.apply(Rect(0, 0, size.width, size.height));
    const float x0 = transform.tx, x1 = transform.a * size.width + transform.tx;
    const float y0 = transform.ty, y1 = transform.d * size.height + transform.ty;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

struct Walk {
    Canvas& canvas;
    size_t visited = 0;
};

// `viewOfInner` is the scroll view when `node` is its inner container: then only the children
// that may show in the view are walked.
void drawNode(Node& node, const AffineTransform& parentTransform, Walk& walk, ScrollView* viewOfInner) {
    ++walk.visited;
    if (!node.isVisible()) return;
    Canvas& canvas = walk.canvas;
    const AffineTransform transform = parentTransform.concat(node.nodeToParentTransform());
    const Size size = node.getContentSize();
    const Rect box = boxOf(transform, size);
    const bool clips = node.clipsChildren();
    // a clipping node that cannot show hides its whole subtree; other children may lie anywhere
    if (clips) {
        if (!canvas.mayShow(box)) return;
        canvas.pushClip(box);
    }
    ScrollView* view = clips ? dynamic_cast<ScrollView*>(&node) : nullptr;
    const auto& children = node.treeChildren();
    const std::vector<size_t>* picked = viewOfInner ? &viewOfInner->innerChildrenInView() : nullptr;
    const size_t count = picked ? picked->size() : children.size();
    const auto childAt = [&](size_t k) -> Node& { return *children[picked ? (*picked)[k] : k]; };
    const auto drawChild = [&](Node& child) {
        drawNode(child, transform, walk, view && &child == view->getInnerContainer() ? view : nullptr);
    };
    size_t k = 0;
    for (; k < count && childAt(k).getLocalZOrder() < 0; ++k) drawChild(childAt(k));
    if (canvas.mayShow(box)) node.draw(canvas, transform);
    for (; k < count; ++k) drawChild(childAt(k));
    if (clips) canvas.popClip();
}

}  // namespace

size_t drawTree(Node& root, Canvas& canvas) {
    Walk walk{canvas};
    drawNode(root, AffineTransform(), walk, nullptr);
    return walk.visited;
}

}  // namespace engine
