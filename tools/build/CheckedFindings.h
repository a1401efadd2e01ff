#pragma once

#include <vector>

#include "tools/build/CatalogueWriter.h"

namespace build {

// The findings of a check of catalogues a build wrote where a person fixes them: one about a
// category or a sound at the manifest line of the file it names (of the category or sound itself
// when it names none), the others as they are; each once, though a bundled category is in both
// catalogues; ordered by file and line.
std::vector<check::Finding> inManifest(const std::vector<check::Finding>& checked, const Manifest& manifest,
                                       const Catalogues& catalogues);

}  // namespace build
