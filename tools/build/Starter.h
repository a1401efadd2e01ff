#pragma once

#include <string>

namespace build {

// Writes a starter SRC into `directory` (made when missing; refused unless it is empty): a
// commented manifest and two categories, one bundled and one a pack, whose pictures and clips the
// tool makes itself, so that it builds and checks clean at once. False, with `why`, when it cannot.
bool writeStarter(const std::string& directory, std::string& why);

}  // namespace build
