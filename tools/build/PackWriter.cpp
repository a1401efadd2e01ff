/*
 * Builds one zip with libzip: it opens the archive, adds and describes the entries in sorted
 * order, and closes it. Adding only notes a file's path; the bytes are read when zip_close writes
 * the archive, so the files must stay in place until then.
 */
#include "tools/build/PackWriter.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>

namespace build {

namespace {

// MS-DOS date and time of 1980-01-01 00:00, the first the format has
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// Unix keeps the file mode in the upper 16 bits: octal 100644 is 0x81a4, giving 0x81a40000.
constexpr zip_uint32_t kRegularFile = (S_IFREG | 0644) << 16;

std::string errorOf(zip_t* archive) { return zip_strerror(archive); }

}  // namespace

bool writePack(const std::string& path, std::vector<PackFile> files, std::string& why) {
    std::sort(files.begin(), files.end(), [](const PackFile& a, const PackFile& b) { return a.name < b.name; });
    int error = 0;
    // ZIP_EXCL makes an existing file at the path an error.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) {
        zip_error_t opened;
        zip_error_init_with_code(&opened, error);
        why = "cannot make " + path + ": " + zip_error_strerror(&opened);
        zip_error_fini(&opened);
        return false;
    }
    for (const PackFile& file : files) {
        zip_source_t* source = zip_source_file(archive, file.path.c_str(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8) : zip_int64_t(-1);
        if (index < 0) {
            // libzip owns the source only once adding succeeds; until then it must be freed here.
            if (source) zip_source_free(source);
            why = "cannot add " + file.path + " to " + path + ": " + errorOf(archive);
            zip_discard(archive);
            return false;
        }
        const auto entry = zip_uint64_t(index);
        if (zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0) != 0 ||
            zip_file_set_dostime(archive, entry, kDosTime, kDosDate, 0) != 0 ||
            zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, kRegularFile) != 0) {
            why = "cannot describe " + file.name + " in " + path + ": " + errorOf(archive);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        why = "cannot write " + path + ": " + errorOf(archive);
        // A failed zip_close leaves the archive open, so its error is read first and the archive
        // discarded after.
        zip_discard(archive);
        return false;
    }
    return true;
}

}  // namespace build
