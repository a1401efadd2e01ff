#include "core/settings/Coins.h"

#include <algorithm>
#include <cstdint>

long coinsAfterEarning(long balance, long amount) {
    // both within 32 bits first, so that the sum cannot overflow a 64-bit long
    const long held = std::clamp<long>(balance, INT32_MIN, INT32_MAX);
    const long earned = std::clamp<long>(amount, 0, INT32_MAX);
    return std::min<long>(held + earned, INT32_MAX);
}
