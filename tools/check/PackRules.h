#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/check/ZipArchive.h"

namespace check {

// The desktop host's limits on a pack, as its defaults set them (host-defaults.properties).
struct PackLimits {
    uint64_t maxFiles;
    uint64_t maxBytes;
    uint64_t maxRatio;
};
PackLimits hostPackLimits();

// Whether the first part of a relative name is one the app or the host keeps for itself in the
// writable directory (its settings, the downloaded catalogue, its own files, their ".bak"-style
// companions and its temporary names), which a pack may never bring.
bool isReservedTopName(const std::string& top);

// The name without empty and "." parts ("./a//b.png" is "a/b.png"), as a pack's file lands under it.
std::string normalisedName(const std::string& name);

// Whether the host asks the pack server for an archive of this name at all: one plain file name.
bool isPlainArchiveName(const std::string& name);

// An entry of a pack the host would refuse, and why, for a person.
struct PackRefusal {
    std::string entry;  // "" for a refusal of the pack as a whole
    std::string reason;
};
// Every reason for which the desktop host refuses this pack, as a whole, in the zip's order;
// empty when it unpacks it.
std::vector<PackRefusal> packRefusals(const ZipArchive& archive, const PackLimits& limits);

}  // namespace check
