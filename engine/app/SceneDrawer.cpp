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
    size_t draws = 0;       // of nodes, in draw order, so far
    size_t firstDrawn = 0;  // the draws before it are hidden: not made
};

// A canvas that draws nothing and notes the last draw of the walk that hides the whole frame.
// What can show and the clips are the target's, so that the tree takes the same paths as when it
// draws.
class FrameCover : public Canvas {
public:
    explicit FrameCover(Canvas& target) : m_target(target) {}

    // the walk whose draws it counts
    void follow(const Walk& walk) { m_walk = &walk; }
    size_t lastHiding() const { return m_lastHiding; }

    void beginFrame(const Mapping&) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    Size frameSize() const override { return m_target.frameSize(); }
    void drawImage(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) override {
        if (m_target.hidesFrame(texture, transform, size, tint)) m_lastHiding = m_walk->draws - 1;
    }
    void fillRect(const AffineTransform&, Size, Color4B) override {}
    void drawText(const TextStyle&, std::string_view, Color4B, const AffineTransform&, Size, uint64_t,
                  std::unique_ptr<Texture::RendererData>&) override {}
    void pushClip(const Rect& designRect) override { m_target.pushClip(designRect); }
    void popClip() override { m_target.popClip(); }
    bool mayShow(const Rect& designRect) const override { return m_target.mayShow(designRect); }

private:
    Canvas& m_target;
    const Walk* m_walk = nullptr;
    size_t m_lastHiding = 0;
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
    if (canvas.mayShow(box) && walk.draws++ >= walk.firstDrawn) node.draw(canvas, transform);
    for (; k < count; ++k) drawChild(childAt(k));
    if (clips) canvas.popClip();
}

}  // namespace

size_t drawTree(Node& root, Canvas& canvas) {
    // a first walk finds the last draw that hides the whole frame (a screen's opaque cover): the
    // screens under it are not drawn, nor their pictures loaded
    FrameCover cover(canvas);
    Walk probe{cover};
    cover.follow(probe);
    drawNode(root, AffineTransform(), probe, nullptr);
    Walk walk{canvas};
    walk.firstDrawn = cover.lastHiding();
    drawNode(root, AffineTransform(), walk, nullptr);
    return walk.visited;
}

}  // namespace engine
