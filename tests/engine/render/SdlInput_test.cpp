/*
 * Feeds made-up events into SDL's queue and checks what engine::pollWindowInput hands to its
 * handlers. A test pushes its events first and then polls, which gathers the calls and the
 * returned open flag in a Polled. Events that carry the fixture window's id are mapped through the
 * letterbox to frame pixels; those of the last test name no window, and their mouse positions come
 * out unchanged. The queue is shared by the whole process, so it is emptied before a test begins.
 */
#include "engine/render/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using engine::PixelTouch;
using engine::TouchPhase;

// SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
// number on failure. A failed assertion leaves only this function, so the calling test runs on.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

// SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes from a finger; a window id of 0
// names no window.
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

// The event's button state stays 0, so a drag can be recognised only from the button press that
// came before.
SDL_Event mouseMotion(int x, int y, Uint32 windowId = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A nonzero repeat marks a press that the keyboard repeats while the key is held down.
SDL_Event keyDown(SDL_Keycode key, Uint16 modifiers, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

SDL_Event wheel(int x, int y, float notches, Uint32 windowId, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                Uint32 which = 0) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = windowId;
    event.wheel.which = which;
    event.wheel.preciseY = notches;
    // The whole-number field drops the fraction: -0.25 of a notch becomes 0 here and survives only
    // in preciseY.
    event.wheel.y = int(notches);
    event.wheel.direction = direction;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

// What one poll handed on.
struct Polled {
    std::vector<PixelTouch> touches;
    std::vector<engine::PixelWheel> wheels;
    int backs = 0;
    int exposes = 0;
    bool open = false;
};

// Runs one poll over all that is queued. The handlers write to the local result by reference,
// which is sound because they are used only within this call.
Polled poll(engine::Size frame) {
    Polled polled;
    engine::WindowInputHandlers handlers;
    handlers.touch = [&](const PixelTouch& t) { polled.touches.push_back(t); };
    handlers.wheel = [&](const engine::PixelWheel& w) { polled.wheels.push_back(w); };
    handlers.back = [&] { ++polled.backs; };
    handlers.exposed = [&] { ++polled.exposes; };
    // The result is false once the events include a quit or Ctrl+Q.
    polled.open = engine::pollWindowInput(frame, handlers);
    return polled;
}

// The video subsystem on SDL's dummy driver, with a window of its own.
class SdlInputWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 900, 400, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Making a window can queue events of its own, such as an expose, which would otherwise
        // mix with the test's.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        id = SDL_GetWindowID(window);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after an assertion in SetUp has failed, so the window may
        // still be null.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    SDL_Window* window = nullptr;
    Uint32 id = 0;
};

// a 450 x 800 frame in the 900 x 400 window shows at half size from x = 337.5
TEST_F(SdlInputWindow, ATouchLandsWhereTheLetterboxedFrameShowsAndOneBegunOnTheBarsIsDropped) {
    // The scale is the smaller of 900 / 450 and 400 / 800, so 0.5; the frame is 225 wide and
    // leaves bars of 337.5 on both sides. This press lies on a bar, so the move and the release
    // that follow give no touch, although the release is over the frame.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, 0, id));  // on the left bar
    push(mouseMotion(120, 200, id));
    push(mouseButton(SDL_MOUSEBUTTONUP, 450, 200, 0, id));
    // Over the frame the bar is taken off and the scale undone: (450 - 337.5) * 2 = 225 and 200 *
    // 2 = 400.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 450, 200, 0, id));
    push(mouseMotion(100, 200, id));  // out onto the bar: held at the frame's edge
    // This lands on the frame's last column: (562 - 337.5) * 2 = 449, and 10 * 2 = 20.
    push(mouseButton(SDL_MOUSEBUTTONUP, 562, 10, 0, id));
    SDL_Event finger{};
    finger.tfinger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = id;
    // SDL gives finger positions as fractions of the window: 0.5 * 900 = 450 and 0.75 * 400 = 300,
    // which are 225 and 600 in the frame.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.75f;
    push(finger);

    const std::vector<PixelTouch> touches = poll({450, 800}).touches;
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

// the 450 x 800 frame shows at half size in the 900 x 400 window: a window pixel is two of the frame's
TEST_F(SdlInputWindow, AWheelOverTheFrameScrollsAsADragOfItsNotchesWouldAndOverTheBarsNotAtAll) {
    // The step is counted in window pixels, and each of those is two frame pixels here, hence the
    // factor.
    const float notch = engine::kWheelStepPixels * 2;
    struct Case {
        const char* name;
        SDL_Event event;
        bool handed;
        float drag;  // frame pixels up
    };
    // SDL counts notches away from the user as positive, while drag counts pixels up, so the signs
    // are opposite until a flipped wheel reverses them. A wheel event without vertical movement is
    // not handed on at all.
    const Case cases[] = {
        {"a notch away from the user shows what is above, as a drag down", wheel(450, 200, 1, id), true, -notch},
        {"a notch towards the user, as a drag up", wheel(450, 200, -1, id), true, notch},
        {"a touchpad's fraction of a notch", wheel(450, 200, -0.25f, id), true, notch / 4},
        {"a flipped wheel turns the other way", wheel(450, 200, -0.25f, id, SDL_MOUSEWHEEL_FLIPPED), true, -notch / 4},
        {"over the left bar", wheel(100, 200, 1, id), false, 0},
        {"sideways only", wheel(450, 200, 0, id), false, 0},
        {"a finger's copy", wheel(450, 200, 1, id, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is polled by itself, so a count can only come from its own event.
        push(c.event);
        const Polled polled = poll({450, 800});
        EXPECT_TRUE(polled.touches.empty());
        ASSERT_EQ(polled.wheels.size(), c.handed ? 1u : 0u);
        if (!c.handed) continue;
        EXPECT_EQ(polled.wheels[0].pixel, engine::Vec2(225, 400));
        EXPECT_FLOAT_EQ(polled.wheels[0].drag, c.drag);
    }
}

TEST_F(SdlInputWindow, EscapeAltLeftAndTheBackKeyGoBackOncePerPressAndCtrlQAloneEndsTheWindow) {
    struct Case {
        const char* name;
        SDL_Event event;
        int backs;
        bool open;
    };
    // The modifiers decide as much as the key: Escape counts without Ctrl, Left only with Alt, Q
    // only with Ctrl. Ctrl+Q closes the window without also going back.
    const Case cases[] = {
        {"Escape", keyDown(SDLK_ESCAPE, KMOD_NONE), 1, true},
        {"Escape held down", keyDown(SDLK_ESCAPE, KMOD_NONE, 1), 0, true},
        {"Ctrl+Escape", keyDown(SDLK_ESCAPE, KMOD_LCTRL), 0, true},
        {"Alt+Left", keyDown(SDLK_LEFT, KMOD_LALT), 1, true},
        {"Left alone", keyDown(SDLK_LEFT, KMOD_NONE), 0, true},
        {"the keyboard's Back key", keyDown(SDLK_AC_BACK, KMOD_NONE), 1, true},
        {"Q alone", keyDown(SDLK_q, KMOD_NONE), 0, true},
        {"Ctrl+Q", keyDown(SDLK_q, KMOD_LCTRL), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(c.event);
        const Polled polled = poll({450, 800});
        EXPECT_EQ(polled.backs, c.backs);
        EXPECT_EQ(polled.open, c.open);
    }
}

TEST(SdlInput, MouseAndFingerEventsBecomeTouchesAnExposeAsksForAPictureAndACloseEndsTheWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // One motion event serves twice: first before any press, then with x changed to 30 as the
    // drag.
    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 5;
    push(motion);  // no button held: no touch
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    motion.motion.x = 30;
    push(motion);
    push(mouseButton(SDL_MOUSEBUTTONUP, 30, 5));
    // SDL can report a finger as a mouse as well; counting this press would make five touches of
    // four.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // a finger's mouse copy
    SDL_Event finger{};
    finger.tfinger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // With no window to map through, the fractions apply to the frame itself: 0.5 * 450 = 225 and
    // 0.25 * 800 = 200.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event exposed{};
    exposed.window.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);

    const Polled polled = poll({450, 800});
    const std::vector<PixelTouch>& touches = polled.touches;
    EXPECT_TRUE(polled.open);
    EXPECT_EQ(polled.exposes, 1);
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].pixel, engine::Vec2(10, 20));
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[3].phase, TouchPhase::Began);
    // A finger's touch id is one above SDL's number for it, so finger 3 is touch 4.
    EXPECT_EQ(touches[3].id, 4);
    EXPECT_EQ(touches[3].pixel, engine::Vec2(225, 200));

    // The quit goes into a poll of its own, so the earlier one can show that input and an expose
    // leave the window open.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(poll({450, 800}).open);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
