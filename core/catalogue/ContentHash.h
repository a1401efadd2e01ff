#pragma once

#include <cstddef>
#include <cstdint>

// A fast 64-bit hash of a run of bytes, to tell two contents of a file apart; any change of the
// bytes or of their length gives another value but for a chance of 2^-64. Not for keys or
// anything else where someone could gain by a collision.
uint64_t contentHash(const char* bytes, size_t size);
