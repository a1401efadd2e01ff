#pragma once

#include <cstdint>
#include <string>

namespace bench {

// A PNG declaring `width` x `height` RGBA pixels, all zero, deflated a row at a time: a picture of
// 16,384 x 16,384 (1 GiB once decoded) comes to about 1 MB, its pixels never held in memory.
std::string zeroPixelsPng(uint32_t width, uint32_t height);

}  // namespace bench
