#pragma once

#include <deque>

#include "engine/nodes/Node.h"
#include "engine/ui/ExtentIndex.h"

namespace engine {

// A vertical scroll view: a clipped view of a given size (its content size) over an inner
// container that moves up and down. Children added to the view go into the inner container.
// A drag scrolls it, with bounce at the ends and inertia after release; a drag that starts on a
// button inside takes the touch over and cancels the press.
class ScrollView : public Node {
public:
    // Hands over one autoreleased reference.
    static ScrollView* create();
    const char* typeName() const override { return "ScrollView"; }

    // The inner container is never smaller than the view; a smaller request is raised (and logged).
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return m_inner.get(); }
    // The inner container's y: 0 at the bottom end, view height - inner height at the top end.
    float getInnerOffset() const;
    void scrollToTop();
    // Moves the content as a drag from one point to another (in the scene's coordinates) would,
    // held at its ends and with no fling after: how a wheel scrolls. A fling under way stops.
    void scrollBy(Vec2 from, Vec2 to);
    // Positions in the inner container's treeChildren(), in draw order, of those that may show in
    // the view; the others lie wholly outside it.
    const std::vector<size_t>& innerChildrenInView();

    void setContentSize(Size size) override;
    void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
    void setInertiaScrollEnabled(bool enabled) { m_inertiaEnabled = enabled; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setBackgroundColor(Color3B color);
    bool hasBackgroundColor() const { return m_hasBackground; }
    Color3B getBackgroundColor() const { return m_backgroundColor; }

    void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    const Children& getChildren() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    bool clipsChildren() const override { return true; }
    bool acceptsTouches() const override { return m_touchEnabled; }
    const Node* touchTargetAt(Vec2 worldPoint) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool interceptsTouches() const override { return m_touchEnabled; }
    void interceptTouchBegan(const Touch& touch) override;
    bool interceptTouchMoved(const Touch& touch) override;
    void interceptTouchEnded(const Touch& touch) override;
    void update(float dt) override;
    void draw(Canvas& canvas, const AffineTransform& transform) override;

protected:
    ScrollView() = default;

private:
    float topLimit() const;  // the inner y that shows the top end
    bool outOfBounds() const;
    float clamped(float y) const;
    void beginDrag(const Touch& touch);
    void release();
    void setInnerY(float y);
    void stopMoving();

    RefPtr<Node> m_inner;
    ExtentIndex m_innerIndex;
    bool m_bounceEnabled = false;
    bool m_inertiaEnabled = false;
    bool m_touchEnabled = false;
    bool m_hasBackground = false;
    Color3B m_backgroundColor;

    struct Sample {
        double time;
        float y;
    };
    bool m_dragging = false;
    std::deque<Sample> m_samples;
    float m_velocity = 0;  // points per second, while coasting
    bool m_moving = false;
};

}  // namespace engine
