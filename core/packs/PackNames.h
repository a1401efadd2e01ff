#pragma once

#include <optional>
#include <string>

namespace packs {

// The longest name a pack's file may land under, and the longest part of it: past them the file
// could not be written under the writable directory on every system.
constexpr size_t kMaxNameBytes = 1024;
constexpr size_t kMaxNamePartBytes = 255;

// Whether the first part of a relative name is one the app or the host keeps for itself in the
// writable directory (its settings, the downloaded catalogue, its own files, their ".bak"-style
// companions and its temporary names), which a pack may never bring.
bool isReservedTopName(const std::string& top);

// The name without empty and "." parts ("./a//b.png" is "a/b.png"), as a pack's file lands under it.
std::string normalisedName(const std::string& name);

// Whether the host asks the pack server for an archive of this name at all: one plain file name.
bool isPlainArchiveName(const std::string& name);

// The path an entry of a pack lands under, normalised; nothing when the name may not be unpacked,
// and then `why` says why.
std::optional<std::string> containedPath(const std::string& name, std::string& why);

}  // namespace packs
