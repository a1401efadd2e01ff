#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine {

bool writePng(const SDL_Surface& frame, const std::string& path, std::string& error) {
    if (frame.format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "the frame is not ARGB8888";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(frame.w);
    image.height = png_uint_32(frame.h);
    // ARGB8888 is a packed word: its bytes run the other way round on a little-endian machine
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // the row stride counts components, here bytes
    if (png_image_write_to_file(&image, path.c_str(), 0, frame.pixels, png_int_32(frame.pitch), nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace engine
