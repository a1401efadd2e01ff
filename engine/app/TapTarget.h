#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// What a driver finds a node by: the text a label shows, the node's name, or the image a sprite,
// item or button shows (as it was given, or just its file name).
enum class ShownBy { Text, Name, Image };

// How many nodes matching `what` are on screen: visible in the tree, with a part of their box
// inside `screen` whose middle no scroll view around them clips away.
int countShown(Node& root, Rect screen, ShownBy by, const std::string& what);

// Where a tap on the one node on screen matching `what` lands: the middle of its part on screen,
// when what would claim a touch there is an enabled button or menu item that is the node itself or
// lies under it. Otherwise `problem` says why not (none, several, covered, nothing to tap there).
struct TapPoint {
    Vec2 at;
    std::string problem;  // empty when there is a point
};
TapPoint findTapPoint(Node& root, Rect screen, ShownBy by, const std::string& what);

// Whether a tap on the node would reach it: a touch at the middle of its part on screen would go to
// the node itself, not to something drawn over it, and it is visible and takes touches there.
bool tapReaches(Node& root, Rect screen, const Node& node);

}  // namespace engine
