#include "core/catalogue/ContentHash.h"

#include <cstring>

namespace {

// odd constants with their bits well mixed
constexpr uint64_t kPrime1 = 0x9e3779b185ebca87ull, kPrime2 = 0xc2b2ae3d27d4eb4full, kPrime3 = 0x165667b19e3779f9ull,
                   kPrime4 = 0x85ebca77c2b2ae63ull;

inline uint64_t rotate(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

inline uint64_t load(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// a lane takes in one word: multiply, rotate, multiply, so each input bit reaches every output bit
inline uint64_t mix(uint64_t lane, uint64_t word) { return rotate(lane + word * kPrime2, 31) * kPrime1; }

inline uint64_t avalanche(uint64_t hash) {
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    return hash ^ (hash >> 32);
}

}  // namespace

uint64_t contentHash(const char* bytes, size_t size) {
    const char* const end = bytes + size;
    uint64_t hash = kPrime4 + size;
    if (size >= 32) {
        // four lanes of 8 bytes side by side: independent multiplies the processor overlaps
        uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
        for (; end - bytes >= 32; bytes += 32) {
            for (int i = 0; i < 4; ++i) lanes[i] = mix(lanes[i], load(bytes + 8 * i));
        }
        hash += rotate(lanes[0], 1) + rotate(lanes[1], 7) + rotate(lanes[2], 12) + rotate(lanes[3], 18);
        for (const uint64_t lane : lanes) hash = (hash ^ mix(0, lane)) * kPrime1 + kPrime4;
    }
    for (; end - bytes >= 8; bytes += 8) hash = rotate(hash ^ mix(0, load(bytes)), 27) * kPrime1 + kPrime4;
    for (; bytes < end; ++bytes) {
        hash = rotate(hash ^ (uint64_t(static_cast<unsigned char>(*bytes)) * kPrime3), 11) * kPrime1;
    }
    return avalanche(hash);
}
