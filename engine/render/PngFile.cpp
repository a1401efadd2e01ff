#include "engine/render/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Where the decoder reads from: a file, or bytes in memory.
struct Source {
    std::FILE* file = nullptr;
    std::string_view bytes;
    size_t at = 0;
};

void readSource(png_structp png, png_bytep into, size_t length) {
    auto& source = *static_cast<Source*>(png_get_io_ptr(png));
    size_t got = 0;
    if (source.file) {
        got = std::fread(into, 1, length, source.file);
    } else {
        got = std::min(length, source.bytes.size() - source.at);
        std::memcpy(into, source.bytes.data() + source.at, got);
        source.at += got;
    }
    if (got != length) png_error(png, "the file ends early");
}

// What one decoding holds; libpng jumps out of its calls on an error, past no destructor of this.
struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    SdlSurface pixels;
    std::vector<png_bytep> rows;

    ~Decoding() { png_destroy_read_struct(&png, &info, nullptr); }
};

void failed(png_structp png, png_const_charp message) {
    static_cast<Decoding*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// a picture decodes whatever an ancillary chunk warns of
void warned(png_structp, png_const_charp) {}

// Only plain data lives here: a jump back to setjmp leaves nothing to destroy.
bool decodeInto(Decoding& decoding) {
    png_structp png = decoding.png;
    png_infop info = decoding.info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kLongestSide, kLongestSide);
    png_read_info(png, info);
    const PixelSize size{png_get_image_width(png, info), png_get_image_height(png, info)};
    if (pastPixelBudget(size)) {
        decoding.error = std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, past the " +
                         std::to_string(kPixelBudget) + " the engine decodes";
        return false;
    }
    // every kind widened to 8-bit RGBA, as the renderer takes it
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    decoding.pixels.reset(
        SDL_CreateRGBSurfaceWithFormat(0, int(size.width), int(size.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!decoding.pixels) {
        decoding.error = SDL_GetError();
        return false;
    }
    decoding.rows.resize(size.height);
    for (uint32_t y = 0; y < size.height; ++y) {
        decoding.rows[y] = static_cast<png_bytep>(decoding.pixels->pixels) + size_t(y) * size_t(decoding.pixels->pitch);
    }
    // what follows the pixels is not read: a picture whose end is cut after them still shows
    png_read_image(png, decoding.rows.data());
    return true;
}

SdlSurface decode(Source& source, std::string& error) {
    png_byte signature[8];
    const size_t signatureBytes = source.file ? std::fread(signature, 1, sizeof signature, source.file)
                                              : std::min(sizeof signature, source.bytes.size());
    if (!source.file) std::memcpy(signature, source.bytes.data(), signatureBytes);
    source.at = signatureBytes;
    if (!isPng(std::string_view(reinterpret_cast<const char*>(signature), signatureBytes))) {
        error = "not a PNG";
        return nullptr;
    }
    Decoding decoding;
    decoding.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, failed, warned);
    if (decoding.png) decoding.info = png_create_info_struct(decoding.png);
    if (!decoding.info) {
        error = "out of memory";
        return nullptr;
    }
    png_set_read_fn(decoding.png, &source, readSource);
    png_set_sig_bytes(decoding.png, sizeof signature);
    if (!decodeInto(decoding)) {
        error = decoding.error;
        return nullptr;
    }
    return std::move(decoding.pixels);
}

}  // namespace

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

bool isPng(std::string_view head) {
    return head.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(head.data()), 0, 8) == 0;
}

SdlSurface readPng(const std::string& path, std::string& error) {
    Source source;
    source.file = std::fopen(path.c_str(), "rb");
    if (!source.file) {
        error = std::strerror(errno);
        return nullptr;
    }
    SdlSurface pixels = decode(source, error);
    std::fclose(source.file);
    return pixels;
}

SdlSurface decodePng(std::string_view bytes, std::string& error) {
    Source source;
    source.bytes = bytes;
    return decode(source, error);
}

}  // namespace engine
