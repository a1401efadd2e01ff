#pragma once

#include <cstddef>

namespace engine {

class Canvas;
class Node;

// Draws a tree on a canvas: each node's children below zero, the node, then its other children;
// invisible nodes and their subtrees are skipped, and so is whatever cannot show or is drawn
// before a draw that hides the whole frame (Canvas::hidesFrame). A scroll view's
// rows wholly outside it are passed over without being walked. Answers how many nodes it walked.
size_t drawTree(Node& root, Canvas& canvas);

}  // namespace engine
