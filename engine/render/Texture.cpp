#include "engine/render/Texture.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

RefPtr<Texture> Texture::load(const std::string& path) {
    // the PNG signature, then the IHDR chunk whose first fields are width and height
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    const size_t read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (read != sizeof header || std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return nullptr;
    }
    const uint32_t width = bigEndian32(header + 16), height = bigEndian32(header + 20);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return nullptr;
    return adopt(new Texture(path, int(width), int(height)));
}

}  // namespace engine
