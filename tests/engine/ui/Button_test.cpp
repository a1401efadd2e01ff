/*
 * Takes buttons through normal, pressed, released and disabled, and checks the image and texture
 * shown in each state. A button is created from three image names, put in a running scene and
 * touched through the director, so the press travels the way real input does. Shown pairs the
 * image's name with its texture's width, which tells a picture that is merely named from one that
 * is loaded.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

class ButtonTest : public testsupport::EngineFixture {};

// The image a button shows and its texture's width, "" and 0 for none.
struct Shown {
    std::string image;
    int width;
    bool operator==(const Shown& other) const { return image == other.image && width == other.width; }
};

// GoogleTest prints the two values with this when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& shown) { return out << shown.image << " " << shown.width; }

Shown shownBy(const engine::Button& button) {
    const engine::Texture* texture = button.getShownTexture();
    return {button.getShownImage(), texture ? texture->pixelWidth() : 0};
}

TEST_F(ButtonTest, AButtonShowsTheImageOfItsStateAndTheNormalOneForAStateWithoutItsOwn) {
    struct Case {
        const char* pressedImage;
        const char* disabledImage;
        Shown pressed, disabled;
    };
    // An empty name falls back to the normal image, but a named file that cannot be loaded does
    // not: missing.png is still reported as shown, with no texture and so width 0.
    const Case cases[] = {
        {"", "", {"box.png", 40}, {"box.png", 40}},
        {"box.png", "", {"box.png", 40}, {"box.png", 40}},
        {"small.png", "", {"small.png", 10}, {"box.png", 40}},
        {"", "tall.png", {"box.png", 40}, {"tall.png", 20}},
        {"small.png", "tall.png", {"small.png", 10}, {"tall.png", 20}},
        {"missing.png", "", {"missing.png", 0}, {"box.png", 40}},
    };
    engine::Scene* scene = runEmptyScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pressed \"") + c.pressedImage + "\", disabled \"" + c.disabledImage + '"');
        engine::Button* button = engine::Button::create("box.png", c.pressedImage, c.disabledImage);
        button->setTouchEnabled(true);
        button->setPosition(100, 100);
        scene->addChild(button);
        EXPECT_EQ(button->getContentSize(), engine::Size(40, 20)) << "the normal image's size";
        EXPECT_EQ(shownBy(*button), (Shown{"box.png", 40}));
        director()->touchBegan(0, {100, 100});
        EXPECT_EQ(shownBy(*button), c.pressed);
        // The touch is ended before the button is disabled, so the disabled state is checked
        // without a press under way.
        director()->touchEnded(0, {100, 100});
        EXPECT_EQ(shownBy(*button), (Shown{"box.png", 40}));
        button->setEnabled(false);
        EXPECT_EQ(shownBy(*button), c.disabled);
        // The next case puts its button at the same point, and this one must not be there to take
        // its touch.
        button->removeFromParent();
    }
}

}  // namespace
