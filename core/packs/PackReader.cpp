/*
 * Reads a zip through libzip and judges it in two stages. open copies the central directory into a
 * list of entries, each with its landing path or the fault in its name. directoryRefusals then
 * works from that list alone, without unpacking anything, while read unpacks one entry and holds
 * its bytes against what was declared. refusals goes on to the second stage only when the first
 * found nothing, and packRefusals runs the whole sequence for a file path.
 */
#include "core/packs/PackReader.h"

#include <zip.h>

#include <cctype>
#include <set>

#include "core/packs/PackNames.h"

namespace packs {

namespace {

constexpr uint32_t kFileTypeMask = 0170000;
constexpr uint32_t kSymbolicLink = 0120000;
// The buffer of this size lives on the stack of read.
constexpr size_t kChunk = 64 * 1024;

std::string openError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string first, because the text belongs to `error` and goes with
    // zip_error_fini.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    // inside a sentence
    if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// the folders a path lies in: "a/b/c" is in "a" and "a/b"
void addFoldersOf(const std::string& path, std::set<std::string>& folders) {
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        folders.insert(path.substr(0, slash));
    }
}

}  // namespace

// Frees the archive without writing anything back, which is all a read-only one needs.
void PackReader::Closer::operator()(zip* archive) const { zip_discard(archive); }

std::unique_ptr<PackReader> PackReader::open(const std::string& path, std::string& why) {
    int code = 0;
    // the consistency check holds the directory against every local header and the end records
    std::unique_ptr<zip, Closer> archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        why = "not a whole zip: " + openError(code);
        return nullptr;
    }
    std::unique_ptr<PackReader> reader(new PackReader(std::move(archive)));
    zip* z = reader->m_archive.get();
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // The raw flag returns the stored bytes unconverted, so containedPath runs its UTF-8 test
        // on what the zip really holds.
        const char* name = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name || zip_stat_index(z, zip_uint64_t(i), ZIP_FL_ENC_RAW, &stat) != 0) {
            why = std::string("not a whole zip: ") + zip_strerror(z);
            return nullptr;
        }
        PackEntry entry;
        entry.index = zip_uint64_t(i);
        entry.name = name;
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &system, &attributes);
        // The Unix mode sits in the upper 16 bits of the attributes: a link of mode 0120777 masks
        // to 0120000. On other systems those bits are not read as a mode.
        entry.isSymbolicLink = system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kSymbolicLink;
        entry.isEncrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entry.method = uint16_t(stat.comp_method);
        entry.size = stat.size;
        entry.compressedSize = stat.comp_size;
        // When the name is refused, `path` stays empty and `nameFault` is filled;
        // directoryRefusals takes the empty path as the sign.
        if (std::optional<std::string> landing = containedPath(entry.name, entry.nameFault)) entry.path = *landing;
        reader->m_entries.push_back(std::move(entry));
    }
    return reader;
}

std::vector<PackRefusal> PackReader::directoryRefusals(const PackLimits& limits) const {
    std::vector<PackRefusal> refusals;
    if (m_entries.size() > limits.maxFiles) {
        refusals.push_back({"", std::to_string(m_entries.size()) + " files and folders, more than " +
                                    std::to_string(limits.maxFiles)});
    }
    // Folders are gathered in a pass of their own, so a file "a" is caught beside "a/b" whichever
    // comes first in the zip.
    std::set<std::string> paths, folders;
    for (const PackEntry& entry : m_entries) {
        addFoldersOf(entry.path, folders);
        if (entry.isDirectory) folders.insert(entry.path);
    }
    uint64_t declared = 0;
    // Keeps the total from being reported again for each entry after the one that passed the
    // limit.
    bool tooMuch = false;
    for (const PackEntry& entry : m_entries) {
        if (entry.isSymbolicLink) refusals.push_back({entry.name, "a symbolic link"});
        if (entry.isEncrypted) refusals.push_back({entry.name, "encrypted"});
        if (entry.method != ZIP_CM_STORE && entry.method != ZIP_CM_DEFLATE) {
            refusals.push_back(
                {entry.name, "compressed by method " + std::to_string(entry.method) + ", neither stored nor deflated"});
        }
        // At most one of these three is reported per entry. Paths carry no trailing slash, so "a/"
        // and "a" count as the same name, while a folder entry for a folder already implied by a
        // file is fine.
        if (entry.path.empty()) {
            refusals.push_back({entry.name, entry.nameFault});
        } else if (!paths.insert(entry.path).second) {
            refusals.push_back({entry.name, "a name that comes twice"});
        } else if (!entry.isDirectory && folders.count(entry.path)) {
            refusals.push_back({entry.name, "a file where the pack has a folder of the same name"});
        }
        if (entry.isDirectory) continue;
        declared += entry.size;
        if (declared > limits.maxBytes && !tooMuch) {
            tooMuch = true;
            refusals.push_back({"", "declares more than " + std::to_string(limits.maxBytes) + " unpacked bytes"});
        }
        // size > ratio * compressed, without the product's overflow
        if (entry.size > 0 &&
            (entry.compressedSize == 0 || (entry.size - 1) / entry.compressedSize >= limits.maxRatio)) {
            // With a ratio of 100 and 10 compressed bytes, 1000 bytes pass since 999 / 10 is 99,
            // but 1001 give 1000 / 10 = 100 and are refused. No compressed bytes for a non-empty
            // file is refused before the division.
            refusals.push_back({entry.name, "compressed more than " + std::to_string(limits.maxRatio) + " to 1"});
        }
    }
    return refusals;
}

EntryRead PackReader::read(const PackEntry& entry, const std::function<bool(const char*, size_t)>& sink,
                           std::string& why) const {
    zip_file_t* file = zip_fopen_index(m_archive.get(), entry.index, 0);
    if (!file) {
        why = std::string("cannot be unpacked: ") + zip_strerror(m_archive.get());
        return EntryRead::refused;
    }
    char buffer[kChunk];
    uint64_t total = 0;
    EntryRead result = EntryRead::whole;
    // Ends at 0, the end of the data, or as soon as the result is no longer whole. libzip checks
    // the CRC at the end, so a read the sink stops early has not been checked.
    for (zip_int64_t got; result == EntryRead::whole && (got = zip_fread(file, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file));
            why = code == ZIP_ER_CRC ? "its bytes do not match their CRC"
                                     : std::string("cannot be unpacked: ") + zip_file_strerror(file);
            result = EntryRead::refused;
        } else if ((total += uint64_t(got)) > entry.size) {
            // Tested before the sink is called, so the chunk that passes the declared size is
            // never handed on.
            why = "unpacks to more bytes than it declares";
            result = EntryRead::refused;
        } else if (!sink(buffer, size_t(got))) {
            // `why` is left as it was: the reason for stopping is known only to the sink's owner.
            result = EntryRead::stopped;
        }
    }
    if (result == EntryRead::whole && total != entry.size) {
        why = "unpacks to fewer bytes than it declares";
        result = EntryRead::refused;
    }
    zip_fclose(file);
    return result;
}

std::vector<PackRefusal> PackReader::refusals(const PackLimits& limits) const {
    std::vector<PackRefusal> refusals = directoryRefusals(limits);
    if (!refusals.empty()) return refusals;
    std::string why;
    for (const PackEntry& entry : m_entries) {
        if (entry.isDirectory) continue;
        // This sink accepts everything, so a result other than whole means refused, and `why` has
        // been set.
        if (read(
                entry, [](const char*, size_t) { return true; }, why) != EntryRead::whole) {
            refusals.push_back({entry.name, why});
        }
    }
    return refusals;
}

std::vector<PackRefusal> packRefusals(const std::string& path, const PackLimits& limits) {
    std::string why;
    const std::unique_ptr<PackReader> reader = PackReader::open(path, why);
    // A file that cannot be opened as a zip becomes a single refusal with no entry name.
    if (!reader) return {{"", why}};
    return reader->refusals(limits);
}

}  // namespace packs
