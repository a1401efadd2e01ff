/*
 * Names the four phases a touch can be in.
 */
#pragma once

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace engine
