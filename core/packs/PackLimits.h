#pragma once

#include <cstdint>

namespace packs {

// How much a pack may hold; the desktop host reads them from its settings.
struct PackLimits {
    uint64_t maxFiles;  // entries, folders included
    uint64_t maxBytes;  // unpacked, all files together
    uint64_t maxRatio;  // unpacked size to compressed size, for each file
};

}  // namespace packs
