/*
 * Maintains the scene tree: its links, draw order and placement, and the passing of actions and
 * frame updates to NodeServices. Children are appended on arrival and sorted on the next read, so
 * each change to m_children must keep m_sortedCount truthful. Transforms are computed on request
 * along the parent chain. Structural and placement changes mark the ancestors, which tells an
 * index of positions that it is stale.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/NodeServices.h"

namespace engine {

namespace {
// Shared by all parents and only counted up, so a node removed and added again goes last among
// equal z-orders.
uint64_t g_nextArrival = 1;

}  // namespace

bool Node::drawsBefore(const Node& a, const Node& b) {
    return a.m_localZOrder < b.m_localZOrder ||
           (a.m_localZOrder == b.m_localZOrder && a.m_orderOfArrival < b.m_orderOfArrival);
}

Node* Node::create() { return static_cast<Node*>((new Node)->autorelease()); }

Node::~Node() {
    stopAllActions();
    unscheduleUpdate();
    // A child held elsewhere outlives this node, and its raw parent pointer would dangle.
    for (const RefPtr<Node>& child : m_children) child->m_parent = nullptr;
}

// Stopping at a marked node keeps repeated changes cheap: after the first, a setter called again
// looks no further than the parent.
void Node::markLayoutChanged() {
    for (Node* node = this; node && !node->m_layoutChanged; node = node->m_parent) node->m_layoutChanged = true;
}

void Node::insertChild(Node* child, int localZOrder) {
    // A node that already has a parent is refused, so moving one means removing it first.
    if (!child || child == this || child->m_parent) return;
    markLayoutChanged();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextArrival++;
    // Once the sorted count lags behind the size, later arrivals leave it alone, even ones that
    // would fit at the end.
    const bool inOrder =
        m_sortedCount == m_children.size() && (m_children.empty() || drawsBefore(*m_children.back(), *child));
    m_children.emplace_back(child);
    if (inOrder) m_sortedCount = uint32_t(m_children.size());
}

// Although const, this may reorder m_children, so iterators from an earlier read do not survive as
// positions. With z-orders 0, 0, 5 sorted and 3, 0 newly added, the tail becomes 0, 3 and the
// merge gives 0, 0, 0, 3, 5, the newer 0 last among its equals.
const Node::Children& Node::sortedChildren() const {
    if (m_sortedCount == m_children.size()) return m_children;
    // the newcomers are sorted on their own, then merged: linear when few arrived since the last read
    const auto byDrawOrder = [](const RefPtr<Node>& a, const RefPtr<Node>& b) { return drawsBefore(*a, *b); };
    const auto middle = m_children.begin() + std::ptrdiff_t(m_sortedCount);
    std::sort(middle, m_children.end(), byDrawOrder);
    std::inplace_merge(m_children.begin(), middle, m_children.end(), byDrawOrder);
    m_sortedCount = uint32_t(m_children.size());
    return m_children;
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->m_tag = tag == kInvalidTag ? child->m_tag : tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->m_name = name;
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->m_parent != this) return;
    RefPtr<Node> keep(child);  // the child may be held by nothing else
    if (cleanupChild) child->cleanup();
    child->m_parent = nullptr;
    // erasing keeps the order of the others; found again, since cleanup may have changed the list
    const auto at = std::find(m_children.begin(), m_children.end(), keep);
    if (at == m_children.end()) return;
    markLayoutChanged();
    // Erasing inside the sorted part shortens it by one; erasing a newcomer leaves it as it was.
    if (size_t(at - m_children.begin()) < m_sortedCount) --m_sortedCount;
    m_children.erase(at);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    // Removal goes through the child's real parent, since an overridden getChildByTag may answer
    // with a node held further down.
    if (Node* child = getChildByTag(tag)) child->getParent()->removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    Children children;
    // Swapped out first, so a child added to this node during cleanup lands in a separate list and
    // does not disturb the loop.
    children.swap(m_children);
    m_sortedCount = 0;
    markLayoutChanged();
    for (const RefPtr<Node>& child : children) {
        if (cleanupChildren) child->cleanup();
        child->m_parent = nullptr;
    }
    // the storage serves the children to come: a long list built again grows it once, not each time
    children.clear();
    // Skipped when cleanup added children, which would otherwise be swapped away and lost.
    if (m_children.empty()) m_children.swap(children);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (m_parent) m_parent->removeChild(this, cleanupSelf);
}

Node* Node::getChildByTag(int tag) const {
    // Searched in draw order, so of several children with the same tag the one drawn first is
    // returned.
    for (const RefPtr<Node>& child : sortedChildren()) {
        if (child->m_tag == tag) return child.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& child : sortedChildren()) {
        if (child->m_name == name) return child.get();
    }
    return nullptr;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    for (const RefPtr<Node>& child : m_children) child->cleanup();
}

// A new z-order can break the parent's order anywhere, so its sorted count falls to 0. The sorting
// waits for the next read, and many changes in a row cost one sort.
void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    // a new z-order keeps the node's arrival, and so its place among equals
    if (m_parent) m_parent->m_sortedCount = 0;
    markPlacementChanged();
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->m_parent) {
        if (!node->m_visible) return false;
    }
    return true;
}

// Scales, then turns, then shifts so that the anchor lands on the position. The angle is negated
// because rotation is clockwise: 90 degrees gives a sine of -1, which turns the x axis towards
// negative y.
AffineTransform Node::nodeToParentTransform() const {
    // most nodes are not turned, and then need no trigonometry
    const double radians = -double(m_rotation) * M_PI / 180.0;
    const float cosine = m_rotation == 0 ? 1.f : float(std::cos(radians));
    const float sine = m_rotation == 0 ? 0.f : float(std::sin(radians));
    // May run a pending layout, as the anchor is a fraction of the final size.
    const Size size = getContentSize();
    const Vec2 anchor{m_anchorPoint.x * size.width, m_anchorPoint.y * size.height};
    AffineTransform t;
    t.a = cosine * m_scaleX;
    t.b = sine * m_scaleX;
    t.c = -sine * m_scaleY;
    t.d = cosine * m_scaleY;
    // A 100 by 40 node at (300, 200), anchored at its middle and scaled by 2, has its anchor at
    // (50, 20), so tx is 300 - 100 = 200 and ty is 200 - 40 = 160.
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's transform is applied after those below it; nothing is cached, so the cost
    // grows with depth.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverted().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, getContentSize().width, getContentSize().height));
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().apply(Rect(0, 0, getContentSize().width, getContentSize().height));
}

// Tested in the node's own space, so a turned node is hit by its real outline and not by its
// bounding box.
bool Node::containsWorldPoint(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool Node::isDescendantOf(const Node* root) const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    // Only the topmost node matches: an ancestor halfway up gives false, and a parentless node
    // counts as its own root.
    return node == root;
}

bool Node::isInsideClippingAncestors(Vec2 worldPoint) const {
    // Starts at the parent, since a node's own clipping does not limit itself.
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (p->clipsChildren() && !p->containsWorldPoint(worldPoint)) return false;
    }
    return true;
}

Action* Node::runAction(Action* action) {
    // Without services the action is not started, yet it is still returned to the caller.
    if (NodeServices* services = NodeServices::current(); services && action) {
        m_mayRunActions = true;
        services->runAction(this, action);
    }
    return action;
}

void Node::stopAllActions() {
    // The flag is not reset when actions end, so it means only that asking the services may be
    // needed.
    if (!m_mayRunActions) return;
    if (NodeServices* services = NodeServices::current()) services->stopAllActions(this);
}

size_t Node::getNumberOfRunningActions() const {
    NodeServices* services = NodeServices::current();
    return services ? services->runningActionCount(this) : 0;
}

void Node::scheduleUpdate() {
    if (NodeServices* services = NodeServices::current()) {
        // Set before the call, so that unscheduleUpdate() and the destructor do not skip this
        // node.
        m_mayBeScheduled = true;
        services->scheduleUpdate(this);
    }
}

void Node::unscheduleUpdate() {
    if (!m_mayBeScheduled) return;
    if (NodeServices* services = NodeServices::current()) services->unscheduleUpdate(this);
}

}  // namespace engine
