#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/packs/PackLimits.h"
#include "core/packs/PackReader.h"

namespace packs {

// What unpacking a pack came to: its files, or why it was refused, or why the disk failed.
struct Unpacked {
    std::vector<std::string> files;      // relative paths, in the zip's order, when it went through
    std::optional<PackRefusal> refusal;  // the first reason the pack is refused for what it holds
    std::string failure;                 // a failure of the disk, which the same bytes may not meet again
};

// Unpacks the pack at `zip` into `folder` (there, and empty), checking every entry before
// anything is written and every byte as it is written. What it wrote stays on a refusal or a
// failure: the caller owns the folder.
Unpacked unpackPack(const std::string& zip, const std::string& folder, const PackLimits& limits);

}  // namespace packs
