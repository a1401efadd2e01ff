/*
 * Keeps one process-wide services pointer, not owned here and null until install() sets it.
 */
#include "engine/nodes/NodeServices.h"

namespace engine {

namespace {
NodeServices* g_services = nullptr;
}

NodeServices* NodeServices::current() { return g_services; }

void NodeServices::install(NodeServices* services) { g_services = services; }

}  // namespace engine
