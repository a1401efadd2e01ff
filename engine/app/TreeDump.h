#pragma once

#include <string>

namespace engine {

class Node;

// The live tree as one JSON object per node: type, name, tag, z, visible, enabled (menus, items,
// buttons), position, anchor, scale, rotation, size, box (in the root's coordinates), text,
// fontSize and color (labels; color also for colour layers), image (what a sprite, item or button
// shows now), inner and offset (scroll views, whose children are their content's), children.
std::string dumpTree(const Node& root);

}  // namespace engine
