#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace check {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of a PNG as the app's renderer decodes it, by the same decoder; nothing
// when the bytes are no PNG or do not decode, and then `why` says which.
std::optional<PictureSize> decodePng(std::string_view bytes, std::string& why);

}  // namespace check
