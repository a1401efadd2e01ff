#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/packs/PackLimits.h"

struct zip;

namespace packs {

// Why a pack is refused, for a person: an entry's fault, or the pack's as a whole (no entry).
struct PackRefusal {
    std::string entry;  // the name as stored; "" for the pack as a whole
    std::string reason;
};

// One entry of a pack's central directory, as it declares itself.
struct PackEntry {
    uint64_t index = 0;
    std::string name;             // as stored (UTF-8 in the packs the app reads)
    std::string path;             // where it lands, normalised; "" when its name may not be unpacked
    std::string nameFault;        // why not, then
    bool isDirectory = false;     // the name ends with '/'
    bool isSymbolicLink = false;  // made on Unix with the mode of a link
    bool isEncrypted = false;
    uint16_t method = 0;
    uint64_t size = 0;
    uint64_t compressedSize = 0;
};

// What reading an entry's bytes came to.
enum class EntryRead {
    whole,    // every byte, as many as declared, matching its CRC
    refused,  // the bytes are not what the directory declares: `why` says how
    stopped,  // the sink refused a chunk
};

// A pack's zip, read with libzip from its file: its directory once it is consistent with every
// local header (zip64 included), each entry's bytes as a stream when asked for.
class PackReader {
public:
    // Null when the file is no whole zip, and then `why` says what is wrong.
    static std::unique_ptr<PackReader> open(const std::string& path, std::string& why);

    const std::vector<PackEntry>& entries() const { return m_entries; }

    // Every reason in the directory to refuse the pack, in the zip's order: names that may not be
    // unpacked or that clash, links, encrypted entries, methods other than stored and deflated,
    // and what passes the limits.
    std::vector<PackRefusal> directoryRefusals(const PackLimits& limits) const;

    // Every reason to refuse the pack: what the directory says and, when that passes, what the
    // entries' bytes do, each read once.
    std::vector<PackRefusal> refusals(const PackLimits& limits) const;

    // Streams the entry's bytes to `sink` in chunks (false from it stops the read), checking them
    // against the declared size and the CRC.
    EntryRead read(const PackEntry& entry, const std::function<bool(const char*, size_t)>& sink,
                   std::string& why) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    explicit PackReader(std::unique_ptr<zip, Closer> archive) : m_archive(std::move(archive)) {}

    std::unique_ptr<zip, Closer> m_archive;
    std::vector<PackEntry> m_entries;
};

// Every reason the desktop host refuses the pack at `path`, as a whole, in the zip's order: what
// its directory says and, when that passes, what its data does; empty when it unpacks it.
std::vector<PackRefusal> packRefusals(const std::string& path, const PackLimits& limits);

}  // namespace packs
