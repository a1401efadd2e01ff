#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/catalogue/FileVersion.h"
#include "engine/io/PlistDocument.h"

// One catalogue file, read in full once per version and kept until it changes: what current()
// gives is what reading the file afresh would give, at the cost of a stat while it stays the same.
//
// A version that was not settled when it was read (a file written a moment before) is checked
// on each call by reading the bytes again and comparing their hash, until it has settled. Used on
// the engine's thread only.
class CachedCatalogueFile {
public:
    // Whether a document read is one to use; the others count as no catalogue.
    using Accepts = bool (*)(const engine::PlistNode& root);
    explicit CachedCatalogueFile(Accepts accepts) : m_accepts(accepts) {}
    CachedCatalogueFile(const CachedCatalogueFile&) = delete;
    CachedCatalogueFile& operator=(const CachedCatalogueFile&) = delete;

    // The document of the file at `path` as it is now, when it is a property list this cache
    // accepts; null when the file is missing, cannot be read, does not parse or is not accepted.
    // `now` is a reading of fileClock() taken just before. The document is this cache's: valid
    // until the next call.
    const engine::PlistDocument* current(const std::string& path, const timespec& now);
    // Names the document current() gave last: no other document read by any cache had it, so what
    // was derived from a document stays valid while this number stays.
    uint64_t documentNumber() const { return m_documentNumber; }

private:
    void take(std::string bytes, const FileVersion& version, const timespec& readStart);
    void forget();

    Accepts m_accepts;
    // of the bytes the document was read from; nothing when no version is known
    std::optional<FileVersion> m_version;
    timespec m_readStart{};  // when that version was last read or checked
    uint64_t m_hash = 0;     // of those bytes, when the version was not settled at its read
    // the one version kept, owned here; nothing when the version known is not one to use
    std::optional<engine::PlistDocument> m_document;
    uint64_t m_documentNumber = 0;
    std::string m_bytes;  // the last bytes read that were not kept; their storage serves the next read
};
