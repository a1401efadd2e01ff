#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/check/ContentFiles.h"
#include "tools/check/Finding.h"

namespace check {

struct CheckOptions {
    std::string directory;             // holds all.plist, maybe download.plist, and the files they name
    std::optional<std::string> packs;  // holds the archives pack categories name
    ClipHook onClip;                   // called once per distinct clip decoded; may be empty
};

// Every finding on the catalogues in the directory, the files they name and the packs they use,
// ordered by file and line.
std::vector<Finding> checkContent(const CheckOptions& options);

}  // namespace check
