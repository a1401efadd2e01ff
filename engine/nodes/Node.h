#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMemory.h"
#include "engine/nodes/Touch.h"

namespace engine {

class Action;
class Canvas;

// A node of the scene tree. A parent holds its children strongly; a child's parent pointer is raw.
// Children are drawn in z-order, ties in the order they were added.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // in pooled storage, as a long list's rows each keep theirs
    using Children = std::vector<RefPtr<Node>, refmemory::Allocator<RefPtr<Node>>>;

    // Hands over one autoreleased reference.
    static Node* create();
    ~Node() override;

    virtual const char* typeName() const { return "Node"; }

    // Tree. addChild retains the child; removing releases it, and with cleanup first stops the
    // actions of the child and of its whole subtree.
    virtual void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // The children as this node's users see them (a scroll view answers with its content's).
    virtual const Children& getChildren() const { return sortedChildren(); }
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    size_t getChildrenCount() const { return getChildren().size(); }
    // The node's own children in draw order, whatever getChildren answers.
    const Children& treeChildren() const { return sortedChildren(); }
    Node* getParent() const { return m_parent; }
    // Stops this node's actions and frame updates and those of its subtree.
    virtual void cleanup();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // Placement, all in the parent's coordinates except the anchor (a fraction of the content size).
    void setPosition(Vec2 position) {
        if (position == m_position) return;
        m_position = position;
        markPlacementChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setAnchorPoint(Vec2 anchor) {
        m_anchorPoint = anchor;
        markPlacementChanged();
    }
    Vec2 getAnchorPoint() const { return m_anchorPoint; }
    virtual void setContentSize(Size size) {
        if (size == m_contentSize) return;
        m_contentSize = size;
        markPlacementChanged();
    }
    Size getContentSize() const {
        if (m_layoutPending) layOut();
        return m_contentSize;
    }
    void setScale(float scale) {
        m_scaleX = m_scaleY = scale;
        markPlacementChanged();
    }
    void setScaleX(float scale) {
        m_scaleX = scale;
        markPlacementChanged();
    }
    void setScaleY(float scale) {
        m_scaleY = scale;
        markPlacementChanged();
    }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees) {
        m_rotation = degrees;
        markPlacementChanged();
    }
    float getRotation() const { return m_rotation; }

    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Visible, and so is every ancestor.
    bool isVisibleInTree() const;

    void setColor(Color3B color) { m_color = color; }
    Color3B getColor() const { return m_color; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    // Colour and opacity as one tint.
    Color4B getTint() const { return {m_color.r, m_color.g, m_color.b, m_opacity}; }

    // Transforms and boxes.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;
    // The content rectangle in the coordinates of the tree's root (the scene).
    Rect getWorldBoundingBox() const;
    // The local point lies inside the content rectangle.
    bool containsWorldPoint(Vec2 worldPoint) const;
    // The node is in a tree whose root is `root`.
    bool isDescendantOf(const Node* root) const;

    // Actions run until done or stopped; cleanup and destruction stop them.
    Action* runAction(Action* action);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    // Frame updates: update(dt) is called every frame while scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Draws the node itself (not its children); `transform` maps its content to the design canvas.
    virtual void draw(Canvas& canvas, const AffineTransform& transform) {
        (void)canvas;
        (void)transform;
    }

    // Touch targets: the dispatcher offers touches, topmost drawn first, to visible nodes that
    // answer true to acceptsTouches(). A target that returns true from onTouchBegan claims the
    // touch: it alone gets the rest of it, unless an enclosing interceptor takes it over.
    virtual bool acceptsTouches() const { return false; }
    virtual bool onTouchBegan(const Touch& touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(const Touch& touch) { (void)touch; }
    virtual void onTouchEnded(const Touch& touch) { (void)touch; }
    virtual void onTouchCancelled(const Touch& touch) { (void)touch; }
    // What would claim a touch that began at this point, asking nothing of it: the target itself,
    // a part of it that takes taps (a menu's item), or null.
    virtual const Node* touchTargetAt(Vec2 worldPoint) const {
        (void)worldPoint;
        return nullptr;
    }
    // Interceptors (scroll views) watch the touches claimed inside them; returning true from
    // interceptTouchMoved takes the touch over from the claimer, which is told it was cancelled.
    virtual bool interceptsTouches() const { return false; }
    virtual void interceptTouchBegan(const Touch& touch) { (void)touch; }
    virtual bool interceptTouchMoved(const Touch& touch) {
        (void)touch;
        return false;
    }
    virtual void interceptTouchEnded(const Touch& touch) { (void)touch; }
    // A back request (a back key): offered to the visible nodes, topmost drawn first, until one
    // returns true. What going back means is the app's to say.
    virtual bool onBackRequested() { return false; }
    // The point is within every clipping ancestor, so a hidden-by-clipping child takes no touch.
    bool isInsideClippingAncestors(Vec2 worldPoint) const;
    // Whether this node clips its children to its content rectangle.
    virtual bool clipsChildren() const { return false; }

    // Whether, since the last clearLayoutChanged(), a child was added, removed or reordered, or was
    // moved, resized, scaled or turned, or the same happened further down. An index of where the
    // children lie is valid while it is false; the index clears each node it looks at.
    bool hasLayoutChanged() const { return m_layoutChanged; }
    void clearLayoutChanged() { m_layoutChanged = false; }

protected:
    Node() = default;
    // A node whose content size takes work to find (laid-out text) marks it pending; layOut()
    // sets it the first time it is asked for.
    void setLayoutPending() {
        m_layoutPending = true;
        markPlacementChanged();
    }
    virtual void layOut() const {}
    void setLaidOutSize(Size size) const {
        m_contentSize = size;
        m_layoutPending = false;
    }
    void insertChild(Node* child, int localZOrder);

private:
    // The children by z, then arrival. They are appended as they come and put in order when next
    // read, so building a long list is linear even when its z-orders interleave.
    const Children& sortedChildren() const;
    static bool drawsBefore(const Node& a, const Node& b);
    // marks this node and its ancestors up to the first one already marked: an ancestor of a marked
    // node is marked too, until an index walk clears them
    void markLayoutChanged();
    void markPlacementChanged() {
        if (m_parent) m_parent->markLayoutChanged();
    }

    Node* m_parent = nullptr;
    mutable Children m_children;
    // 32 bits each, so that a node takes no bigger block for them
    mutable uint32_t m_sortedCount = 0;  // the leading children known to be in draw order
    // where the action manager's entry of this node's last action stands, kNoAction for none: the
    // manager's own record, kept here so that finding a node's actions asks no table
    friend class ActionManager;
    static constexpr uint32_t kNoAction = UINT32_MAX;
    uint32_t m_lastAction = kNoAction;
    uint64_t m_orderOfArrival = 0;
    int m_localZOrder = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    mutable Size m_contentSize;
    mutable bool m_layoutPending = false;
    bool m_layoutChanged = false;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    // set once the node has asked for actions or frame updates: most never do, and then neither
    // stopping them nor destruction needs to ask the engine
    bool m_mayRunActions = false;
    bool m_mayBeScheduled = false;
    Color3B m_color;
    uint8_t m_opacity = 255;
};

}  // namespace engine
