#pragma once

namespace engine {

class Canvas;
class Node;

// Draws a tree on a canvas: each node's children below zero, the node, then its other children;
// invisible nodes and their subtrees are skipped, and so is whatever cannot show.
void drawTree(Node& root, Canvas& canvas);

}  // namespace engine
