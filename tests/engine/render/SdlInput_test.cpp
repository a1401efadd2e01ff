#include "engine/render/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using engine::PixelTouch;
using engine::TouchPhase;

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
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
    EXPECT_FALSE(engine::pollWindowInput({450, 800}, [](const PixelTouch&) {}, [] {}));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
