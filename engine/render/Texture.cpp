/*
 * Makes a Texture from a PNG's header alone: load() reads the first bytes, pngDeclaredSize()
 * checks them and takes the size, and the limits apply before the object is made. No pixels are
 * decoded here.
 */
#include "engine/render/Texture.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    // Widened before shifting, as a byte of 0x80 or more shifted by 24 would not fit a signed int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

std::optional<PixelSize> pngDeclaredSize(std::string_view head) {
    // the PNG signature, then the IHDR chunk whose first fields are width and height
    static const char signature[8] = {char(0x89), 'P', 'N', 'G', '\r', '\n', char(0x1a), '\n'};
    // The length test comes first, so the reads up to byte 23 stay inside the view; a short file
    // fails here too.
    if (head.size() < 24 || head.compare(0, 8, signature, 8) != 0 || head.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    return PixelSize{bigEndian32(bytes + 16), bigEndian32(bytes + 20)};
}

RefPtr<Texture> Texture::load(const std::string& path) {
    char head[24];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    const size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    const std::optional<PixelSize> size = pngDeclaredSize(std::string_view(head, read));
    if (!size) return nullptr;
    const uint32_t width = size->width, height = size->height;
    // These refusals are silent, only the budget's is logged. 16384 x 1024 meets the budget
    // exactly and passes; 16384 x 1025 does not.
    if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide) return nullptr;
    if (pastPixelBudget(*size)) {
        log("Picture %s is %u x %u pixels, past the %llu the engine decodes: not drawn", path.c_str(), unsigned(width),
            unsigned(height), static_cast<unsigned long long>(kPixelBudget));
        return nullptr;
    }
    return adopt(new Texture(path, int(width), int(height)));
}

}  // namespace engine
