#include "tools/check/ContentFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"
#include "tools/check/PackRules.h"
#include "tools/check/PngCheck.h"

namespace check {

namespace {

// A picture is drawn unscaled, its pixels over the content scale: 145 pixels make the 34 points
// a row leaves it at the large scale (2048 pixels over 480 points).
constexpr int kRowPictureSide = 145;
constexpr double kLongestClipSeconds = 30.0;

bool fitsRow(int side) { return side >= kRowPictureSide / 2 && side <= kRowPictureSide * 2; }

std::vector<Problem> pictureProblems(const std::string& bytes) {
    // held to the app's budget at the header, before decoding what it declares
    if (const std::optional<engine::PixelSize> declared = engine::pngDeclaredSize(bytes);
        declared && engine::pastPixelBudget(*declared)) {
        return {{Severity::Error, "image-size",
                 std::to_string(declared->width) + " x " + std::to_string(declared->height) + " pixels, past the " +
                     std::to_string(engine::kPixelBudget) + " the app decodes: it shows nothing"}};
    }
    std::string why;
    const std::optional<PictureSize> size = decodePng(bytes, why);
    if (!size) return {{Severity::Error, "bad-image", why}};
    if (fitsRow(size->width) && fitsRow(size->height)) return {};
    return {{Severity::Warning, "image-size",
             std::to_string(size->width) + " x " + std::to_string(size->height) +
                 " pixels, drawn at that size in a row made for about " + std::to_string(kRowPictureSide) + " x " +
                 std::to_string(kRowPictureSide)}};
}

std::unordered_set<std::string> regularFilesUnder(const std::string& directory) {
    std::unordered_set<std::string> files;
    std::error_code error;
    const std::filesystem::path root(directory);
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) files.insert(it->path().lexically_relative(root).generic_string());
    }
    return files;
}

}  // namespace

ContentFiles::ContentFiles(std::string directory, std::optional<std::string> packs, ClipHook onClip)
    : m_directory(engine::withTrailingSeparator(std::move(directory))),
      m_packs(packs ? std::optional<std::string>(engine::withTrailingSeparator(*packs)) : std::nullopt),
      m_onClip(std::move(onClip)),
      m_directoryFiles(regularFilesUnder(m_directory)) {}

const Pack* ContentFiles::pack(const std::string& archive) {
    if (!m_packs) return nullptr;
    std::unique_ptr<Pack>& opened = m_openedPacks[archive];
    if (opened) return opened.get();
    opened = std::make_unique<Pack>();
    const std::string path = *m_packs + archive;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        opened->found = errno != ENOENT && errno != ENOTDIR;
        if (opened->found) opened->refusals.push_back({"", std::string("cannot be read: ") + std::strerror(errno)});
        return opened.get();
    }
    opened->found = true;
    // by the reader and the rules the host unpacks it with
    opened->refusals = packs::packRefusals(path, hostPackLimits());
    if (!opened->refusals.empty()) return opened.get();
    std::string why;
    opened->reader = packs::PackReader::open(path, why);
    if (!opened->reader) {
        opened->refusals.push_back({"", why});
        return opened.get();
    }
    const std::vector<packs::PackEntry>& entries = opened->reader->entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].isDirectory) opened->files.emplace(entries[i].path, i);
    }
    return opened.get();
}

const std::vector<Problem>& ContentFiles::directoryFileProblems(const std::string& name, bool isSound) {
    if (const auto known = m_directoryProblems[isSound].find(name); known != m_directoryProblems[isSound].end()) {
        return known->second;
    }
    return problems(m_directoryProblems[isSound], name, isSound, [&](std::string& why) -> std::optional<std::string> {
        int error = 0;
        std::optional<std::string> bytes = engine::FileUtils::shared().readFile(m_directory + name, &error);
        if (!bytes) why = std::string("cannot be read: ") + std::strerror(error);
        return bytes;
    });
}

const std::vector<Problem>& ContentFiles::packFileProblems(const std::string& archive, const std::string& name,
                                                           bool isSound) {
    Pack& opened = *m_openedPacks.at(archive);
    if (const auto known = opened.problems[isSound].find(name); known != opened.problems[isSound].end()) {
        return known->second;
    }
    return problems(opened.problems[isSound], name, isSound, [&](std::string& why) -> std::optional<std::string> {
        std::string bytes;
        const packs::EntryRead read = opened.reader->read(
            opened.reader->entries()[opened.files.at(name)],
            [&bytes](const char* chunk, size_t size) {
                bytes.append(chunk, size);
                return true;
            },
            why);
        if (read == packs::EntryRead::whole) return std::optional<std::string>(std::move(bytes));
        why = "cannot be unpacked from " + archive + ": " + why;
        return std::optional<std::string>();
    });
}

const std::vector<Problem>& ContentFiles::problems(
    Problems& known, const std::string& name, bool isSound,
    const std::function<std::optional<std::string>(std::string&)>& read) {
    std::vector<Problem>& found = known[name];
    std::string why;
    const std::optional<std::string> bytes = read(why);
    if (!bytes) {
        found.push_back({Severity::Error, isSound ? "bad-sound" : "bad-image", why});
    } else if (!isSound) {
        found = pictureProblems(*bytes);
    } else if (const std::optional<Mp3Clip> clip = decodeMp3Bytes(*bytes, why)) {
        if (clip->seconds() > kLongestClipSeconds) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", clip->seconds());
            found.push_back(
                {Severity::Warning, "long-sound",
                 std::string("plays for ") + seconds + " s, over " + std::to_string(int(kLongestClipSeconds)) + " s"});
        }
        if (m_onClip) m_onClip(name, *clip, found);
    } else {
        found.push_back({Severity::Error, "bad-sound", why});
    }
    return found;
}

}  // namespace check
