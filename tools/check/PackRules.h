#pragma once

#include "core/packs/PackLimits.h"

namespace check {

// The desktop host's limits on a pack, as its defaults set them (host-defaults.properties).
packs::PackLimits hostPackLimits();

}  // namespace check
