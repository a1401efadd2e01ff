#include "tools/build/CategoryMaker.h"

#include <cstring>
#include <filesystem>

#include "engine/io/FileUtils.h"
#include "tools/build/PackWriter.h"
#include "tools/check/FindingOutput.h"
#include "tools/check/Loudness.h"
#include "tools/check/Mp3Clip.h"
#include "tools/check/Normalise.h"

namespace build {

namespace {

namespace fs = std::filesystem;
using check::Severity;

// where a pack's files wait to be zipped, under the work folder: out of the way of the bundled
// files, so that a check of the work folder finds them in the pack
constexpr const char* kPacking = "packing";

// The file made from `from` at `to`: a picture as it is, a clip matched in loudness. False, with
// the finding's code and message, when it cannot be.
bool makeFile(const std::string& from, const std::string& to, bool isSound, std::string& code, std::string& why) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    int error = 0;
    const std::optional<std::string> bytes = files.readFile(from, &error);
    if (!bytes) {
        code = isSound ? "bad-sound" : "unreadable";
        why = "cannot be read: " + std::string(std::strerror(error));
        return false;
    }
    if (isSound) {
        const bool decodes = check::streamMp3Bytes(
                                 *bytes, [](long, int, const float*, size_t) {}, why)
                                 .has_value();
        code = decodes ? "not-matched" : "bad-sound";
        if (decodes && !check::normaliseClip(*bytes, check::LoudnessTarget(), to, why)) {
            why = "its loudness cannot be matched: " + why;
            return false;
        }
        return decodes;
    }
    code = "unreadable";
    why = "cannot be written as " + to;
    return files.writeFileAtomically(to, *bytes);
}

}  // namespace

bool makeCategory(const Manifest& manifest, const PlannedCategory& category, const std::string& source,
                  const std::string& work, std::vector<check::Finding>& findings) {
    const std::string& folder = category.manifest->folder.text;
    const bool isPack = !category.archive.empty();
    const std::string into = isPack ? work + kPacking + "/" + folder + "/" : work;
    std::error_code error;
    fs::create_directories(into, error);
    if (isPack) fs::create_directories(work + kPacksFolder, error);
    if (error) {
        findings.push_back(manifest.finding(category.manifest->line, Severity::Error, "unwritable",
                                            "cannot make " + into + ": " + error.message()));
        return false;
    }
    bool made = true;
    std::vector<PackFile> packed;
    for (const PlannedFile& file : category.files) {
        std::string code, why;
        if (!makeFile(source + folder + "/" + file.source, into + file.output, file.isSound, code, why)) {
            findings.push_back(
                manifest.finding(file.line, Severity::Error, code, check::quoted(file.source) + ": " + why));
            made = false;
        }
        packed.push_back({file.output, into + file.output});
    }
    if (!made || !isPack) return made;
    std::string why;
    if (!writePack(work + kPacksFolder + "/" + category.archive, packed, why)) {
        findings.push_back(manifest.finding(category.manifest->line, Severity::Error, "unwritable", why));
        return false;
    }
    fs::remove_all(into, error);
    return true;
}

}  // namespace build
