#pragma once

#include <string>
#include <vector>

#include "tools/build/BuildPlan.h"

namespace build {

// The categories of the two catalogues a build writes, each by its index there, in the
// manifest's order. "all.plist" holds what ships with the app, the bundled categories;
// "download.plist", the remote catalogue the host fetches, holds every category, since the app
// then reads it in place of "all.plist".
struct Catalogues {
    std::vector<const PlannedCategory*> all;
    std::vector<const PlannedCategory*> download;
};
Catalogues cataloguesOf(const std::vector<PlannedCategory>& plan);

// The catalogue of those categories, under the keys "0" to n - 1 and every value as text, as the
// app reads it.
std::string catalogueText(const std::vector<const PlannedCategory*>& categories);

}  // namespace build
