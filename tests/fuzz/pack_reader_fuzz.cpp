// The pack reader on any bytes, as the host and the checker meet a downloaded pack: it gives a
// verdict without crashing, the two of them agree, and what it unpacks lands in the folder given,
// as regular files of the sizes their entries declare, the files it reports and no others.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "core/packs/PackReader.h"
#include "core/packs/PackUnpack.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr packs::PackLimits kLimits{64, 1 << 20, 100};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testsupport::TempDir scratch;
    const std::string zip = scratch.file("pack.zip");
    const std::string folder = scratch.file("unpacked");
    testsupport::writeFile(zip, std::string(reinterpret_cast<const char*>(data), size));
    ::mkdir(folder.c_str(), 0755);

    const bool refused = !packs::packRefusals(zip, kLimits).empty();
    const packs::Unpacked unpacked = packs::unpackPack(zip, folder, kLimits);
    fuzzcheck::check(unpacked.failure.empty(), "a pack failed as the disk would");
    fuzzcheck::check(refused == unpacked.refusal.has_value(), "the checker's verdict and the unpacking's differ");
    if (refused) return 0;

    std::string why;
    const auto reader = packs::PackReader::open(zip, why);
    std::set<std::string> declared;
    for (const packs::PackEntry& entry : reader->entries()) {
        if (entry.isDirectory) continue;
        declared.insert(entry.path);
        struct stat status {};
        fuzzcheck::check(::lstat((folder + "/" + entry.path).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                             uint64_t(status.st_size) == entry.size,
                         "an entry did not land as a regular file of its declared size");
    }
    fuzzcheck::check(std::set<std::string>(unpacked.files.begin(), unpacked.files.end()) == declared,
                     "the files reported are not the entries unpacked");
    size_t landed = 0;
    for (const auto& each : std::filesystem::recursive_directory_iterator(folder)) landed += each.is_regular_file();
    fuzzcheck::check(landed == declared.size(), "a file landed that no entry names");
    return 0;
}
