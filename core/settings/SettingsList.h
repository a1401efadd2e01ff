#pragma once

#include <string>
#include <vector>

// The entries of a list-valued setting ("unlock", "download"): each written as "#" and the entry,
// read back by splitting at every "#". The piece before the first "#" is kept (so "#4#2" gives
// "", "4" and "2"); a final "#" adds no empty piece; an empty value gives none.
std::vector<std::string> settingListEntries(const std::string& value);
