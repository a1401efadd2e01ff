#pragma once

#include <string>
#include <vector>

#include "tools/check/Finding.h"

namespace build {

// The build's version, kept in OUT's record: a build of another version makes every category
// again. Raise it whenever the same SRC would give other bytes.
constexpr const char* kBuildVersion = "1";

// What a build did with a category.
struct CategoryOutcome {
    enum class What { built, unchanged, removed };
    std::string folder;
    What what = What::unchanged;
    std::string why;  // what changed, for one built
};

struct BuildReport {
    // of SRC, at the manifest's lines; then those of the check of OUT, at the manifest's lines
    // where they are about a category or a sound
    std::vector<check::Finding> findings;
    std::vector<CategoryOutcome> categories;  // in the manifest's order, then those removed
};

// Builds the content folder `out` from the folder of categories `source`: its catalogues, the
// bundled files and a pack per pack category, making again only the categories whose inputs
// changed since the build recorded in `out`, then checks `out` with the checker. OUT must be new,
// empty, or made by a build before: nothing else in it is ever replaced or removed. On a fault of
// SRC nothing in OUT changes. True when OUT is built and its check finds no error.
bool buildContent(const std::string& source, const std::string& out, BuildReport& report);

}  // namespace build
