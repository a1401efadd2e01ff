/*
 * Fits a frame into an area, and maps area points back through that same rectangle.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Rect letterbox(Size frame, Size area) {
    if (frame.width <= 0 || frame.height <= 0) return {0, 0, area.width, area.height};
    // The smaller ratio lets both sides fit: a 100 x 200 frame in a 400 x 400 area takes scale 2
    // and shows 200 x 400, starting at x 100.
    const float scale = std::min(area.width / frame.width, area.height / frame.height);
    const Size shown{frame.width * scale, frame.height * scale};
    return {(area.width - shown.width) / 2, (area.height - shown.height) / 2, shown.width, shown.height};
}

Vec2 areaToFrame(Vec2 point, Size frame, Size area) {
    const Rect picture = letterbox(frame, area);
    if (picture.size.width <= 0 || picture.size.height <= 0) return point;
    return {(point.x - picture.origin.x) * frame.width / picture.size.width,
            (point.y - picture.origin.y) * frame.height / picture.size.height};
}

}  // namespace engine
