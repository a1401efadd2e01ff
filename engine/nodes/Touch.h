#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger (or the mouse) on the screen, in design coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    double time = 0;  // the director's clock, in seconds, when the event arrived
};

}  // namespace engine
