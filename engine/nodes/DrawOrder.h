#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// Calls visit(node) for the visible nodes of a tree in draw order: a node's children below zero,
// the node, then the rest. An invisible node and everything under it are left out. Touches are
// offered in the reverse of this order.
template <class Visit>
void visitInDrawOrder(Node* node, Visit& visit) {
    if (!node->isVisible()) return;
    const auto& children = node->treeChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitInDrawOrder(children[i].get(), visit);
    visit(node);
    for (; i < children.size(); ++i) visitInDrawOrder(children[i].get(), visit);
}

}  // namespace engine
