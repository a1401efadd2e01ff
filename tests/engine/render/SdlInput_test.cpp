#include "engine/render/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using engine::PixelTouch;
using engine::TouchPhase;

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint32 windowId = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 windowId = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event keyDown(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

std::vector<PixelTouch> pollTouches(engine::Size frame, bool* open = nullptr) {
    std::vector<PixelTouch> touches;
    const bool stillOpen = engine::pollWindowInput(
        frame, [&](const PixelTouch& t) { touches.push_back(t); }, [] {});
    if (open) *open = stillOpen;
    return touches;
}

// The video subsystem on SDL's dummy driver, with a window of its own.
class SdlInputWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 900, 400, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        id = SDL_GetWindowID(window);
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    SDL_Window* window = nullptr;
    Uint32 id = 0;
};

// a 450 x 800 frame in the 900 x 400 window shows at half size from x = 337.5
TEST_F(SdlInputWindow, ATouchLandsWhereTheLetterboxedFrameShowsAndOneBegunOnTheBarsIsDropped) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, 0, id));  // on the left bar
    push(mouseMotion(120, 200, id));
    push(mouseButton(SDL_MOUSEBUTTONUP, 450, 200, 0, id));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 450, 200, 0, id));
    push(mouseMotion(100, 200, id));  // out onto the bar: held at the frame's edge
    push(mouseButton(SDL_MOUSEBUTTONUP, 562, 10, 0, id));
    SDL_Event finger{};
    finger.tfinger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = id;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.75f;
    push(finger);

    const std::vector<PixelTouch> touches = pollTouches({450, 800});
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].pixel, engine::Vec2(225, 400));
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].pixel, engine::Vec2(0, 400));
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].pixel, engine::Vec2(449, 20));
    EXPECT_EQ(touches[3].phase, TouchPhase::Began);
    EXPECT_EQ(touches[3].pixel, engine::Vec2(225, 600));
}

TEST_F(SdlInputWindow, CtrlQEndsTheWindowAndQAloneDoesNot) {
    push(keyDown(SDLK_q, KMOD_NONE));
    bool open = false;
    pollTouches({450, 800}, &open);
    EXPECT_TRUE(open);
    push(keyDown(SDLK_q, KMOD_LCTRL));
    pollTouches({450, 800}, &open);
    EXPECT_FALSE(open);
}

TEST(SdlInput, MouseAndFingerEventsBecomeTouchesAnExposeAsksForAPictureAndACloseEndsTheWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 5;
    push(motion);  // no button held: no touch
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    motion.motion.x = 30;
    push(motion);
    push(mouseButton(SDL_MOUSEBUTTONUP, 30, 5));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // a finger's mouse copy
    SDL_Event finger{};
    finger.tfinger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event exposed{};
    exposed.window.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);

    std::vector<PixelTouch> touches;
    int exposes = 0;
    EXPECT_TRUE(engine::pollWindowInput(
        {450, 800}, [&](const PixelTouch& t) { touches.push_back(t); }, [&] { ++exposes; }));
    EXPECT_EQ(exposes, 1);
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].pixel, engine::Vec2(10, 20));
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[3].phase, TouchPhase::Began);
    EXPECT_EQ(touches[3].id, 4);
    EXPECT_EQ(touches[3].pixel, engine::Vec2(225, 200));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(engine::pollWindowInput(
        {450, 800}, [](const PixelTouch&) {}, [] {}));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
