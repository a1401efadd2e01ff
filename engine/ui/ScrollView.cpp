/*
 * Scrolls by moving one inner container up and down inside a clipped view. A touch arrives
 * directly or through the intercept calls, and both start with beginDrag(). Moves shift the
 * container and record samples, release() turns the samples into a speed, and update() then
 * coasts, brakes or springs back until the content rests within its ends. Calls that add, remove
 * or find children are passed on to the container.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {
constexpr float kTakeOverDistance = 5;    // design points a touch moves before the view scrolls
constexpr double kVelocityWindow = 0.1;   // seconds of drag samples that set the release speed
constexpr float kMinimumSpeed = 10;       // points per second under which coasting stops
constexpr float kDecayPerSecond = 0.05f;  // what is left of the speed after a second of coasting
constexpr float kBounceRate = 12;         // how fast an overshoot springs back, per second
}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView;
    view->m_inner = Node::create();
    // The qualified call is needed: the view's own addChild() hands the child to m_inner, which
    // here would be the container itself.
    view->Node::addChild(view->m_inner.get());
    return static_cast<ScrollView*>(view->autorelease());
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // Asks for the container's present size again, so that it is raised if the view outgrew it and
    // its position is clamped to the new ends. m_inner is null until create() has set it.
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    Size raised{std::max(size.width, view.width), std::max(size.height, view.height)};
    // A default size is raised without a log line, as it comes from a container that was given no
    // size yet.
    if (raised != size && size != Size()) {
        log("ScrollView: inner container %.2f x %.2f is smaller than the view %.2f x %.2f; raised", size.width,
            size.height, view.width, view.height);
    }
    // keep what shows at the top edge where it is
    const float fromTop = m_inner->getPositionY() + m_inner->getContentSize().height;
    m_inner->setContentSize(raised);
    // clamped() reads the container's height, so the new size must be set first. With a view 100
    // high and an inner height of 300 at y = -200, fromTop is 100; growing to 500 gives y = -400,
    // again the top end.
    setInnerY(clamped(fromTop - raised.height));
}

Size ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

float ScrollView::getInnerOffset() const { return m_inner->getPositionY(); }

float ScrollView::topLimit() const { return getContentSize().height - m_inner->getContentSize().height; }

// The container is kept at least as high as the view, so topLimit() is not above 0. For heights
// 100 and 300, y = -250 gives -200 and y = 30 gives 0.
float ScrollView::clamped(float y) const { return std::min(0.f, std::max(topLimit(), y)); }

// The exact comparison works because clamped() returns a y within the ends unchanged.
bool ScrollView::outOfBounds() const { return clamped(getInnerOffset()) != getInnerOffset(); }

void ScrollView::setInnerY(float y) { m_inner->setPosition(0, y); }

void ScrollView::stopMoving() {
    m_moving = false;
    m_velocity = 0;
    unscheduleUpdate();
}

void ScrollView::scrollToTop() {
    stopMoving();
    setInnerY(topLimit());
}

void ScrollView::scrollBy(Vec2 from, Vec2 to) {
    // notches come one by one: an overshoot would only spring back between them
    stopMoving();
    // Both points are converted before they are subtracted, since the container's position is in
    // the view's own units, not the scene's.
    setInnerY(clamped(getInnerOffset() + convertToNodeSpace(to).y - convertToNodeSpace(from).y));
}

const std::vector<size_t>& ScrollView::innerChildrenInView() {
    const Size view = getContentSize();
    // The index keeps its spans in the container's coordinates, so the view's box is mapped into
    // them: a container moved to y = -200 in a view 100 high gives the band 200 to 300.
    const Rect window = m_inner->nodeToParentTransform().inverted().apply(Rect(0, 0, view.width, view.height));
    return m_innerIndex.childrenNear(*m_inner, window.minY(), window.maxY());
}

void ScrollView::setBackgroundColor(Color3B color) {
    m_backgroundColor = color;
    m_hasBackground = true;
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) { m_inner->addChild(child, localZOrder, tag); }

void ScrollView::removeChild(Node* child, bool cleanupChild) { m_inner->removeChild(child, cleanupChild); }

void ScrollView::removeAllChildren(bool cleanupChildren) { m_inner->removeAllChildren(cleanupChildren); }

const Node::Children& ScrollView::getChildren() const { return m_inner->getChildren(); }

Node* ScrollView::getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }

void ScrollView::beginDrag(const Touch& touch) {
    m_dragging = true;
    stopMoving();
    m_samples.clear();
    // The starting position counts as a sample, so a single move is enough for a speed, while a
    // touch that never moved leaves one sample and no speed.
    m_samples.push_back({touch.time, getInnerOffset()});
}

const Node* ScrollView::touchTargetAt(Vec2 worldPoint) const {
    return containsWorldPoint(worldPoint) && isInsideClippingAncestors(worldPoint) ? this : nullptr;
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!touchTargetAt(touch.location)) return false;
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (!m_dragging) return;
    const float dy = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previousLocation).y;
    float y = getInnerOffset();
    // past an end the content follows the finger at half speed, or not at all without bounce
    y += outOfBounds() ? dy * 0.5f : dy;
    if (!m_bounceEnabled) y = clamped(y);
    setInnerY(y);
    // Old samples go, so that only the end of the drag sets the speed, but two stay because
    // release() needs a pair.
    m_samples.push_back({touch.time, y});
    while (m_samples.size() > 2 && touch.time - m_samples.front().time > kVelocityWindow) m_samples.pop_front();
}

void ScrollView::release() {
    m_dragging = false;
    m_velocity = 0;
    if (m_inertiaEnabled && m_samples.size() >= 2) {
        const Sample& first = m_samples.front();
        const Sample& last = m_samples.back();
        // Equal times would divide by zero. From y = -200 at 1.00 s to y = -170 at 1.05 s the
        // speed is 600.
        if (last.time > first.time) m_velocity = float((last.y - first.y) / (last.time - first.time));
    }
    m_samples.clear();
    // An overshoot has to spring back even when there is no speed.
    m_moving = outOfBounds() || std::fabs(m_velocity) >= kMinimumSpeed;
    if (m_moving) scheduleUpdate();
}

void ScrollView::onTouchEnded(const Touch& touch) {
    (void)touch;
    if (m_dragging) release();
}

void ScrollView::onTouchCancelled(const Touch& touch) { onTouchEnded(touch); }

void ScrollView::interceptTouchBegan(const Touch& touch) { beginDrag(touch); }

bool ScrollView::interceptTouchMoved(const Touch& touch) {
    const Vec2 moved = touch.location - touch.startLocation;
    // Movement in any direction counts, sideways too. A move of (3, 4) is exactly 5 and does not
    // yet take over.
    return std::hypot(moved.x, moved.y) > kTakeOverDistance;
}

void ScrollView::interceptTouchEnded(const Touch& touch) {
    (void)touch;
    m_dragging = false;
    m_samples.clear();
}

void ScrollView::update(float dt) {
    if (!m_moving || m_dragging) return;
    float y = getInnerOffset();
    if (std::fabs(m_velocity) >= kMinimumSpeed) {
        y += m_velocity * dt;
        // past an end the content brakes hard before springing back
        const float decay = clamped(y) != y ? 1e-6f : kDecayPerSecond;
        // The power of dt makes the slowing independent of the frame rate: after half a second
        // about 0.22 of the speed is left, in however many steps.
        m_velocity *= std::pow(decay, dt);
        if (!m_bounceEnabled && clamped(y) != y) {
            y = clamped(y);
            m_velocity = 0;
        }
    } else {
        m_velocity = 0;
        const float target = clamped(y);
        // The share is capped at 1 so that a long frame cannot jump past the end: dt = 0.05 closes
        // 0.6 of the gap. The last half point is snapped, or the approach would go on in ever
        // smaller steps.
        y += (target - y) * std::min(1.f, dt * kBounceRate);
        if (std::fabs(target - y) < 0.5f) y = target;
    }
    setInnerY(y);
    // A fling that has just dropped under the minimum speed still takes one more frame, in which
    // the other branch sets the speed to 0.
    if (m_velocity == 0 && !outOfBounds()) {
        m_moving = false;
        unscheduleUpdate();
    }
}

void ScrollView::draw(Canvas& canvas, const AffineTransform& transform) {
    if (m_hasBackground) {
        canvas.fillRect(transform, getContentSize(),
                        {m_backgroundColor.r, m_backgroundColor.g, m_backgroundColor.b, 255});
    }
}

}  // namespace engine
