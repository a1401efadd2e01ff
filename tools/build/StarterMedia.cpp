/*
 * Makes a picture and a tone from numbers alone. discPicture fills an RGBA buffer and has libpng
 * encode it in memory, while struckTone returns plain samples with the settings for a later
 * encoding.
 */
#include "tools/build/StarterMedia.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace build {

std::optional<std::string> discPicture(uint32_t rgb, int side, std::string& why) {
    std::vector<png_byte> pixels(size_t(side) * size_t(side) * 4);
    // For a side of 145 the centre is 72 and the radius 65.25, which leaves a clear margin.
    const double centre = (side - 1) / 2.0, radius = side * 0.45;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            png_byte* pixel = &pixels[(size_t(y) * size_t(side) + size_t(x)) * 4];
            // a pixel's worth of soft edge, so the disc is not jagged
            const double inside = radius - std::hypot(x - centre, y - centre);
            // The casts keep the low eight bits: 0xe8833a gives 0xe8, 0x83 and 0x3a.
            pixel[0] = png_byte(rgb >> 16);
            pixel[1] = png_byte(rgb >> 8);
            pixel[2] = png_byte(rgb);
            pixel[3] = png_byte(std::lround(255 * std::fmin(1.0, std::fmax(0.0, inside + 0.5))));
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(side);
    image.height = png_uint_32(side);
    image.format = PNG_FORMAT_RGBA;
    // This is an upper bound; the write below sets it to the bytes used, and the text is then cut
    // to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        why = image.message;
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

check::Mp3Clip struckTone(double hertz, double seconds) {
    check::Mp3Clip clip;
    clip.sampleRate = 44100;
    clip.channels = 1;
    clip.bitrateKbps = 96;
    const auto frames = size_t(seconds * double(clip.sampleRate));
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(clip.sampleRate);
        // a 5 ms attack, so the strike does not click, then an even fall to silence at the end
        const double envelope = std::fmin(1.0, t / 0.005) * std::pow(1.0 - t / seconds, 2.0);
        double value = 0.0;
        // The weights 1, 1/4 and 1/9 sum to about 1.36, so with the factor 0.4 a sample stays
        // within 0.55 and does not clip.
        for (int overtone = 1; overtone <= 3; ++overtone) {
            value += std::sin(2 * M_PI * hertz * overtone * t) / (overtone * overtone);
        }
        clip.samples.push_back(float(0.4 * envelope * value));
    }
    return clip;
}

}  // namespace build
