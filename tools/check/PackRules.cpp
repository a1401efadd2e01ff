/*
 * Fills the limits by position from three build constants, so their order matters.
 */
#include "tools/check/PackRules.h"

namespace check {

packs::PackLimits hostPackLimits() {
    return {SOUNDBOARD_PACK_MAX_FILES, SOUNDBOARD_PACK_MAX_BYTES, SOUNDBOARD_PACK_MAX_RATIO};
}

}  // namespace check
