#pragma once

#include <string>
#include <vector>

namespace build {

// A file of a pack: the name it lands under, and where its bytes are now.
struct PackFile {
    std::string name;
    std::string path;
};

// Writes the zip at `path` (a new file): the files at its root, in name order, stored (media
// barely compress, and a stored entry never passes the host's limit on compression), each dated
// 1980-01-01 00:00 and a regular file of mode 0644 made on Unix, so that the same files give the
// same bytes whatever their times and modes. False, with `why`, when it cannot.
bool writePack(const std::string& path, std::vector<PackFile> files, std::string& why);

}  // namespace build
