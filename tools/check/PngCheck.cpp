/*
 * Turns a PNG's bytes into its width and height, checking the signature first so that `why` tells
 * foreign bytes from a damaged picture.
 */
#include "tools/check/PngCheck.h"

#include "engine/render/PngFile.h"

namespace check {

std::optional<PictureSize> decodePng(std::string_view bytes, std::string& why) {
    if (!engine::isPng(bytes)) {
        why = "not a PNG";
        return std::nullopt;
    }
    const engine::SdlSurface pixels = engine::decodePng(bytes, why);
    if (!pixels) {
        why = "a PNG that does not decode: " + why;
        return std::nullopt;
    }
    return PictureSize{pixels->w, pixels->h};
}

}  // namespace check
