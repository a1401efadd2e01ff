#include "engine/app/SceneDrawer.h"

#include "engine/nodes/Node.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {

void drawNode(Node& node, const AffineTransform& parentTransform, Canvas& canvas) {
    if (!node.isVisible()) return;
    const AffineTransform transform = parentTransform.concat(node.nodeToParentTransform());
    const Size size = node.getContentSize();
    const Rect box = transform.apply(Rect(0, 0, size.width, size.height));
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
