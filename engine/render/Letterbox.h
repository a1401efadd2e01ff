#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Where a frame shows in an area of another shape (a window, a screen): scaled to fit whole with
// its aspect kept and centred, with bars on the two other sides. Pixels, origin at the top-left.
Rect letterbox(Size frame, Size area);

// A point of the area as a point of the frame shown letterboxed in it; on the bars it lies
// outside the frame.
Vec2 areaToFrame(Vec2 point, Size frame, Size area);

}  // namespace engine
