#include "tools/check/ContentFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"
#include "tools/check/PackRules.h"
#include "tools/check/PngCheck.h"
#include "tools/check/RowPicture.h"

namespace check {

namespace {

constexpr double kLongestClipSeconds = 30.0;

std::string pixels(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// A measure to as many decimals, without trailing zeros.
std::string decimal(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (out.find('.') == std::string::npos) return out;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// A picture past the room its row leaves it: what it covers, and the size that fits, its shape kept.
std::optional<Problem> pastRowRoom(PictureSize size) {
    const bool wide = size.width > row::kMostWidth, tall = size.height > row::kMostHeight;
    if (!wide && !tall) return std::nullopt;
    const double fit = std::min(double(row::kMostWidth) / size.width, double(row::kMostHeight) / size.height);
    const auto scaled = [fit](int side, int most) { return int(std::clamp(std::lround(side * fit), 1L, long(most))); };
    const int width = scaled(size.width, row::kMostWidth), height = scaled(size.height, row::kMostHeight);
    std::string covers = wide ? "covers the row's texts and is cut at the screen's edge" : "";
    if (tall) covers += std::string(wide ? " and " : "") + "covers the rows above and below";
    return Problem{Severity::Error, "image-size",
                   pixels(size.width, size.height) + " pixels, past the " + pixels(row::kMostWidth, row::kMostHeight) +
                       " its row has room for (" + decimal(row::kRoomWidthPoints) + " x " +
                       decimal(row::kRoomHeightPoints) + " points at the app's " + decimal(row::kPixelsPerPoint, 2) +
                       " pixels a point): it " + covers + "; make it " + pixels(width, height) + " pixels"};
}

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
    if (const std::optional<Problem> past = pastRowRoom(*size)) return {*past};
    if (size->width >= row::kShippedSide / 2 && size->height >= row::kShippedSide / 2) return {};
    return {{Severity::Warning, "image-size",
             pixels(size->width, size->height) + " pixels, drawn at that size in a row made for about " +
                 pixels(row::kShippedSide, row::kShippedSide)}};
}

}  // namespace

std::optional<std::unordered_set<std::string>> regularFilesUnder(const std::string& directory, std::string& why) {
    std::unordered_set<std::string> files;
    std::error_code error;
    const std::filesystem::path root(directory);
    std::filesystem::recursive_directory_iterator it(root, error), end;
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    for (; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) files.insert(it->path().lexically_relative(root).generic_string());
    }
    return files;
}

ContentFiles::ContentFiles(std::string directory, std::optional<std::string> packs, std::string appResources,
                           SourcedClipHook onClip)
    : m_packs(packs ? std::optional<std::string>(engine::withTrailingSeparator(*packs)) : std::nullopt),
      m_onClip(std::move(onClip)) {
    m_roots[0].directory = engine::withTrailingSeparator(std::move(directory));
    std::string why;
    m_roots[0].files = regularFilesUnder(m_roots[0].directory, why).value_or(std::unordered_set<std::string>());
    if (!appResources.empty()) {
        m_roots[1].directory = engine::withTrailingSeparator(std::move(appResources));
        if (std::optional<std::unordered_set<std::string>> files = regularFilesUnder(m_roots[1].directory, why)) {
            m_roots[1].files = std::move(*files);
        } else {
            m_appResourcesProblem = why;
        }
    }
}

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

const std::vector<Problem>& ContentFiles::rootFileProblems(FileOrigin origin, const std::string& name, bool isSound) {
    Root& root = m_roots[origin == FileOrigin::appResources];
    if (const auto known = root.problems[isSound].find(name); known != root.problems[isSound].end()) {
        return known->second;
    }
    return problems(root.problems[isSound], {origin, "", name}, isSound, [&](std::string& why) {
        int error = 0;
        std::optional<std::string> bytes = engine::FileUtils::shared().readFile(root.directory + name, &error);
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
    return problems(opened.problems[isSound], {FileOrigin::pack, archive, name}, isSound,
                    [&](std::string& why) -> std::optional<std::string> {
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
    Problems& known, const FileSource& source, bool isSound,
    const std::function<std::optional<std::string>(std::string&)>& read) {
    std::vector<Problem>& found = known[source.name];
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
        if (m_onClip) {
            FileSource withBytes = source;
            withBytes.bytes = *bytes;
            m_onClip(withBytes, *clip, found);
        }
    } else {
        found.push_back({Severity::Error, "bad-sound", why});
    }
    return found;
}

}  // namespace check
