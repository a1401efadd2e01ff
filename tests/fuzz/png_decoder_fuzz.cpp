// The picture decoder on any bytes, from memory as the checker reads them and from a file as the
// renderer does: the two agree, and what decodes is RGBA32 of the size its header declares, within
// the side cap and the pixel budget.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testsupport::TempDir folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const engine::SdlSurface decoded = engine::decodePng(bytes, error);
    fuzzcheck::check(decoded || !error.empty(), "a refusal without a reason");

    const std::string path = folder.file("picture.png");
    testsupport::writeFile(path, bytes);
    std::string fileError;
    const engine::SdlSurface read = engine::readPng(path, fileError);
    fuzzcheck::check(bool(read) == bool(decoded), "the file and the bytes decode differently");
    if (!decoded) return 0;

    const std::optional<engine::PixelSize> declared = engine::pngDeclaredSize(bytes);
    fuzzcheck::check(declared && declared->width == uint32_t(decoded->w) && declared->height == uint32_t(decoded->h),
                     "decoded to another size than its header declares");
    fuzzcheck::check(!engine::pastPixelBudget(*declared) && declared->width <= engine::kLongestSide &&
                         declared->height <= engine::kLongestSide,
                     "decoded past the side cap or the pixel budget");
    fuzzcheck::check(decoded->format->format == SDL_PIXELFORMAT_RGBA32, "decoded to another format than RGBA32");
    const size_t rowBytes = size_t(decoded->w) * 4;
    for (int y = 0; y < decoded->h; ++y) {
        const auto* ours = static_cast<const uint8_t*>(decoded->pixels) + size_t(y) * size_t(decoded->pitch);
        const auto* theirs = static_cast<const uint8_t*>(read->pixels) + size_t(y) * size_t(read->pitch);
        fuzzcheck::check(std::memcmp(ours, theirs, rowBytes) == 0, "the file and the bytes decode to other pixels");
    }
    return 0;
}
