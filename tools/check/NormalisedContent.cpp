/*
 * Builds an output folder in two stages. match() runs first, once for each clip: it writes a loose
 * clip straight to its final place and a pack's clip to a temporary staging folder, and records
 * each success in m_matched. complete() then copies the catalogues and the loose files not
 * recorded there, and rebuilds each pack found, taking recorded clips from staging and the other
 * entries from the source archive. The staging folder lives as long as the object, so complete()
 * has to run before it is destroyed.
 */
#include "tools/check/NormalisedContent.h"

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/packs/PackReader.h"
#include "engine/io/FileUtils.h"

namespace check {

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, and replaces a file left at the destination by an earlier run.
bool copyInto(const std::string& from, const std::string& to, std::string& why) {
    std::error_code error;
    fs::create_directories(fs::path(to).parent_path(), error);
    if (!error) fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) why = "cannot copy " + from + " to " + to + ": " + error.message();
    return !error;
}

// Discarding drops the pending changes, so an early return from writePack leaves no half-written
// archive behind.
struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, Discard>;

std::string zipFault(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

NormalisedContent::NormalisedContent(std::string out, LoudnessTarget target, bool trimLead)
    : m_out(engine::withTrailingSeparator(std::move(out))), m_target(target), m_trimLead(trimLead) {}

NormalisedContent::~NormalisedContent() {
    // An empty m_staging means no pack clip was matched, so there is no folder to remove.
    if (m_staging.empty()) return;
    std::error_code ignored;
    fs::remove_all(m_staging, ignored);
}

std::string NormalisedContent::destination(const FileSource& source) const {
    // This is text to read, not a path to open: clip a.mp3 of pack p.zip gives OUT/packs/p.zip
    // (a.mp3).
    if (source.origin == FileOrigin::pack) return m_out + "packs/" + source.archive + " (" + source.name + ")";
    return m_out + source.name;
}

std::optional<Normalisation> NormalisedContent::match(const FileSource& source, std::string& why) {
    why.clear();
    if (source.origin == FileOrigin::appResources) return std::nullopt;
    std::string path = m_out + source.name;
    if (source.origin == FileOrigin::pack) {
        if (m_staging.empty()) {
            std::error_code error;
            std::string pattern = (fs::temp_directory_path(error) / "soundboard-check-XXXXXX").string();
            // The error is tested first, so mkdtemp never runs on a pattern without its temporary
            // folder. It replaces the XXXXXX in place, which leaves the real name in the pattern.
            if (error || !mkdtemp(pattern.data())) {
                why = "no folder to match the clips of packs in";
                return std::nullopt;
            }
            m_staging = engine::withTrailingSeparator(pattern);
        }
        // One folder for each archive keeps clips of the same name in different packs apart;
        // normaliseClip makes it.
        path = m_staging + source.archive + "/" + source.name;
    }
    std::optional<Normalisation> done = normaliseClip(source.bytes, m_target, path, why, m_trimLead);
    // Only a success is recorded, so a clip that failed is later taken unchanged from its source.
    if (done) m_matched.emplace(source.archive, source.name);
    return done;
}

bool NormalisedContent::complete(const CheckReport& report, const std::string& directory,
                                 std::vector<std::string>& failures) {
    const std::string from = engine::withTrailingSeparator(directory);
    std::string why;
    // A failure is noted and the work goes on, so one call can report several.
    const auto copied = [&](bool ok) {
        if (!ok) failures.push_back(why);
    };
    for (const std::string& catalogue : report.catalogues) copied(copyInto(from + catalogue, m_out + catalogue, why));
    for (const NamedFile& named : report.namedFiles) {
        // the app's own stay with the app; a pack's files go in its pack
        if (named.source.origin != FileOrigin::content || m_matched.count({"", named.source.name})) continue;
        copied(copyInto(from + named.source.name, m_out + named.source.name, why));
    }
    for (const PackUse& pack : report.packs) {
        if (pack.found) copied(writePack(pack, why));
    }
    return failures.empty();
}

// The pack as it is, with its matched clips in place of the clips it holds: every entry in its
// order, under its name, with its method, attributes and time. A pack the host refuses, or with no
// entries, is copied as it is.
bool NormalisedContent::writePack(const PackUse& pack, std::string& why) const {
    const std::string target = m_out + "packs/" + pack.archive;
    std::unique_ptr<packs::PackReader> reader = pack.refused ? nullptr : packs::PackReader::open(pack.path, why);
    // With no reader the whole file is copied, and any reason the reader gave counts only if that
    // copy fails as well.
    if (!reader || reader->entries().empty()) return copyInto(pack.path, target, why);
    int code = 0;
    // Declared before the archive being written so that it is closed after it: libzip reads the
    // entries copied from here only in zip_close.
    const Zip source(zip_open(pack.path.c_str(), ZIP_RDONLY, &code));
    if (!source) {
        why = "cannot open " + pack.path + ": " + zipFault(code);
        return false;
    }
    std::error_code error;
    fs::create_directories(m_out + "packs", error);
    // Truncating starts from an empty archive, so entries of an older pack at this path do not
    // survive.
    Zip written(zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!written) {
        why = "cannot write " + target + ": " + zipFault(code);
        return false;
    }
    for (const packs::PackEntry& entry : reader->entries()) {
        zip_int64_t index = -1;
        if (entry.isDirectory) {
            index = zip_dir_add(written.get(), entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The key must equal the pair match() stored, and the same two parts name the staged
            // file.
            const bool matched = m_matched.count({pack.archive, entry.path}) > 0;
            zip_source_t* data =
                matched ? zip_source_file(written.get(), (m_staging + pack.archive + "/" + entry.path).c_str(), 0, -1)
                        : zip_source_zip(written.get(), source.get(), entry.index, 0, 0, -1);
            if (data) index = zip_file_add(written.get(), entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
            // zip_file_add takes over the data source only when it succeeds; after a failure it is
            // still ours to free.
            if (data && index < 0) zip_source_free(data);
            if (index >= 0) zip_set_file_compression(written.get(), zip_uint64_t(index), entry.method, 0);
        }
        if (index < 0) {
            why = "cannot write " + entry.name + " into " + target + ": " + zip_strerror(written.get());
            return false;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Attributes and time are carried over where the source has them; lacking them does not
        // fail the pack.
        if (zip_file_get_external_attributes(source.get(), entry.index, 0, &system, &attributes) == 0) {
            zip_file_set_external_attributes(written.get(), zip_uint64_t(index), 0, system, attributes);
        }
        zip_stat_t stat;
        if (zip_stat_index(source.get(), entry.index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME)) {
            zip_file_set_mtime(written.get(), zip_uint64_t(index), stat.mtime, 0);
        }
    }
    // The archive is really written here, so a staged clip that cannot be read shows up only now.
    if (zip_close(written.get()) != 0) {
        why = "cannot write " + target + ": " + zip_strerror(written.get());
        return false;
    }
    // A successful zip_close has already freed the handle, and discarding it again would free it
    // twice. After a failed one it stays owned and is discarded.
    written.release();
    return true;
}

}  // namespace check
