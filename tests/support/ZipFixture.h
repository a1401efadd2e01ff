#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ZipItem {
    std::string name;
    std::string bytes;
    bool symbolicLink = false;
};

// A zip of stored entries, made on Unix: regular files (or links) with their bytes, and folders
// for names that end with '/'.
std::string zipOf(const std::vector<ZipItem>& items);

}  // namespace testsupport
