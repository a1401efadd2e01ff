#include "engine/app/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {

// The box of a node's content rectangle on the canvas: two corners do when the node is not turned.
Rect boxOf(const AffineTransform& transform, Size size) {
    if (transform.b != 0 || transform.c != 0) return transform.apply(Rect(0, 0, size.width, size.height));
    const float x0 = transform.tx, x1 = transform.a * size.width + transform.tx;
    const float y0 = transform.ty, y1 = transform.d * size.height + transform.ty;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

void drawNode(Node& node, const AffineTransform& parentTransform, Canvas& canvas) {
    if (!node.isVisible()) return;
    const AffineTransform transform = parentTransform.concat(node.nodeToParentTransform());
    const Size size = node.getContentSize();
    const Rect box = boxOf(transform, size);
    const bool clips = node.clipsChildren();
    // a clipping node that cannot show hides its whole subtree; other children may lie anywhere
    if (clips) {
        if (!canvas.mayShow(box)) return;
        canvas.pushClip(box);
    }
    const auto& children = node.treeChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawNode(*children[i], transform, canvas);
    if (canvas.mayShow(box)) node.draw(canvas, transform);
    for (; i < children.size(); ++i) drawNode(*children[i], transform, canvas);
    if (clips) canvas.popClip();
}

}  // namespace

void drawTree(Node& root, Canvas& canvas) { drawNode(root, AffineTransform(), canvas); }

}  // namespace engine
