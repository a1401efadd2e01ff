#pragma once

#include <string>
#include <vector>

#include "tools/build/BuildPlan.h"

namespace build {

// Makes a category's outputs under `work` (ending with a separator), under the names its plan
// gives them: its pictures copied, its clips matched in loudness as the checker matches them, a
// pack's files zipped into work/packs/ARCHIVE. False when a clip does not decode or cannot be
// matched, or a file cannot be read or written, each fault an error at the manifest line that
// names the file.
bool makeCategory(const Manifest& manifest, const PlannedCategory& category, const std::string& source,
                  const std::string& work, std::vector<check::Finding>& findings);

}  // namespace build
