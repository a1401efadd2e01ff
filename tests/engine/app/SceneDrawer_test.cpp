#include "engine/app/SceneDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Rect;

// A canvas that notes each filled rectangle (its colour and where it lands) and clips like the
// real one: whatever touches the clip may show.
class RecordingCanvas : public engine::Canvas {
public:
    struct Fill {
        engine::Color4B color;
        float x, y;
        bool operator==(const Fill& o) const { return color == o.color && x == o.x && y == o.y; }
    };
    std::vector<Fill> fills;

    void beginFrame(const Mapping&) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    engine::Size frameSize() const override { return {480, 320}; }
    void drawImage(engine::Texture&, const engine::AffineTransform&, engine::Size, engine::Color4B) override {}
    void fillRect(const engine::AffineTransform& transform, engine::Size, engine::Color4B color) override {
        fills.push_back({color, transform.tx, transform.ty});
    }
    void drawText(const engine::TextStyle&, std::string_view, engine::Color4B, const engine::AffineTransform&,
                  engine::Size, uint64_t, std::unique_ptr<engine::Texture::RendererData>&) override {}
    void pushClip(const Rect& rect) override {
        Rect clip = rect;
        if (!m_clips.empty()) {
            const Rect& outer = m_clips.back();
            const float x0 = std::max(clip.minX(), outer.minX()), y0 = std::max(clip.minY(), outer.minY());
            const float x1 = std::min(clip.maxX(), outer.maxX()), y1 = std::min(clip.maxY(), outer.maxY());
            clip = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
        }
        m_clips.push_back(clip);
    }
    void popClip() override { m_clips.pop_back(); }
    bool mayShow(const Rect& rect) const override {
        return rect.intersects(Rect(0, 0, 480, 320)) && (m_clips.empty() || rect.intersects(m_clips.back()));
    }

private:
    std::vector<Rect> m_clips;
};

constexpr int kRows = 1000;
constexpr float kRowHeight = 50;
const Rect kViewRect(0, 20, 480, 278.4f);

engine::Color4B colorOf(int row, int kind) { return {uint8_t(row % 256), uint8_t(row / 256), uint8_t(kind), 255}; }

class SceneDrawerTest : public testsupport::EngineFixture {
protected:
    // Rows as a sound list lays them out: a strip under a marker, the two kinds at interleaved
    // z-orders, so that in draw order all strips come before all markers.
    void buildList() {
        m_view = engine::ScrollView::create();
        m_view->setPosition(kViewRect.origin);
        m_view->setContentSize(kViewRect.size);
        m_view->setInnerContainerSize({480, kRowHeight * kRows});
        for (int i = 0; i < kRows; ++i) {
            engine::ColorLayer* strip = engine::ColorLayer::create(colorOf(i, 1), 480, kRowHeight);
            strip->setPosition(0, kRowHeight * float(i));
            m_view->addChild(strip, 1);
            engine::ColorLayer* marker = engine::ColorLayer::create(colorOf(i, 2), 40, 20);
            marker->setPosition(10, kRowHeight * float(i) + 15);
            m_view->addChild(marker, 2);
        }
        // a box of no size whose child lies far from it
        engine::Node* holder = engine::Node::create();
        holder->setPosition(0, 0);
        m_far = engine::ColorLayer::create(colorOf(0, 3), 100, 30);
        m_far->setPosition(200, 2000);
        holder->addChild(m_far);
        m_view->addChild(holder, 3);
        runEmptyScene()->addChild(m_view);
    }

    // What the drawer must show: every rectangle of the view's content that touches the view, in
    // draw order, placed on the canvas.
    std::vector<RecordingCanvas::Fill> expectedFills() const {
        std::vector<RecordingCanvas::Fill> fills;
        const engine::AffineTransform toCanvas = m_view->getInnerContainer()->nodeToWorldTransform();
        collect(*m_view->getInnerContainer(), toCanvas, fills);
        return fills;
    }

    size_t draw(RecordingCanvas& canvas) { return engine::drawTree(*director()->getRunningScene(), canvas); }

    engine::ScrollView* m_view = nullptr;
    engine::ColorLayer* m_far = nullptr;

private:
    static void collect(engine::Node& node, const engine::AffineTransform& transform,
                        std::vector<RecordingCanvas::Fill>& fills) {
        for (const auto& child : node.treeChildren()) {
            const engine::AffineTransform t = transform.concat(child->nodeToParentTransform());
            const engine::Size size = child->getContentSize();
            const Rect box = t.apply(Rect(0, 0, size.width, size.height));
            if (auto* layer = dynamic_cast<engine::ColorLayer*>(child.get()); layer && box.intersects(kViewRect)) {
                const engine::Color3B c = layer->getColor();
                fills.push_back({{c.r, c.g, c.b, layer->getOpacity()}, t.tx, t.ty});
            }
            collect(*child, t, fills);
        }
    }
};

// no more than the rows in view (about six, two nodes each), the far child's holder and the frame
constexpr size_t kVisitedInView = 30;

TEST_F(SceneDrawerTest, AScrolledListDrawsExactlyTheRowsInViewInDrawOrderAndWalksNoOthers) {
    buildList();
    // offsets with rows cut by the bottom edge, by the top edge, flush with both, and at either end
    const float offsets[] = {-25, -1000.5f, -20000, -2000 + 10, 0, 278.4f - kRowHeight * kRows};
    for (float offset : offsets) {
        m_view->getInnerContainer()->setPosition(0, offset);
        RecordingCanvas canvas;
        const size_t visited = draw(canvas);
        const auto expected = expectedFills();
        EXPECT_FALSE(expected.empty()) << "offset " << offset;
        EXPECT_EQ(canvas.fills, expected) << "offset " << offset;
        EXPECT_LT(visited, kVisitedInView) << "offset " << offset;
    }
}

TEST_F(SceneDrawerTest, ARowMovedOrAddedAfterADrawIsDrawnWhereItNowIs) {
    buildList();
    m_view->getInnerContainer()->setPosition(0, -25);
    RecordingCanvas before;
    draw(before);

    engine::Node* row = m_view->getChildren()[900].get();  // a strip far above the view
    row->setPosition(0, 100);
    m_far->setPosition(300, 120);
    engine::ColorLayer* added = engine::ColorLayer::create(colorOf(5, 4), 60, 10);
    added->setPosition(50, 200);
    m_view->addChild(added, 0);
    m_view->getChildren()[3]->setPosition(0, 30000);  // a strip in view taken far away

    RecordingCanvas after;
    const size_t visited = draw(after);
    const auto expected = expectedFills();
    EXPECT_EQ(after.fills, expected);
    for (engine::Color4B color : {colorOf(900, 1), colorOf(0, 3), colorOf(5, 4)}) {
        EXPECT_TRUE(std::any_of(after.fills.begin(), after.fills.end(),
                                [&](const RecordingCanvas::Fill& f) { return f.color == color; }));
    }
    EXPECT_LT(visited, kVisitedInView);
}

}  // namespace
