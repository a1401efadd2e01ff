/*
 * Finds what is wrong with the pictures and clips a catalogue names, whether they are loose files
 * or entries of a pack, and remembers the answer under the file's place and name. A lookup first
 * tries the stored problems, and only on a miss reads, decodes and judges the file. Clips go one
 * of two ways: with a whole-clip hook they are decoded into memory on the calling thread,
 * otherwise they are streamed, possibly on several threads, into maps the later lookups read. A
 * pack must be opened through pack() and not refused before its files are asked about.
 */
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
#include "tools/check/ParallelClips.h"
#include "tools/check/PngCheck.h"
#include "tools/check/RowPicture.h"
#include "tools/check/SilentLead.h"

namespace check {

namespace {

constexpr double kLongestClipSeconds = 30.0;

std::string pixels(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// A measure to as many decimals, without trailing zeros.
std::string decimal(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // With no decimals there is no point in the text, and stripping zeros would turn 100 into 1.
    if (out.find('.') == std::string::npos) return out;
    while (out.back() == '0') out.pop_back();
    // With one decimal, 2.0 is first stripped to "2." and then to "2", while 2.5 stays as it is.
    if (out.back() == '.') out.pop_back();
    return out;
}

// A picture past the room its row leaves it: what it covers, and the size that fits, its shape kept.
std::optional<Problem> pastRowRoom(PictureSize size) {
    const bool wide = size.width > row::kMostWidth, tall = size.height > row::kMostHeight;
    if (!wide && !tall) return std::nullopt;
    // The smaller ratio makes both sides fit. Were the room 300 x 100, a 600 x 400 picture would
    // have ratios 0.5 and 0.25, and 0.25 gives 150 x 100.
    const double fit = std::min(double(row::kMostWidth) / size.width, double(row::kMostHeight) / size.height);
    // The clamp keeps a very thin picture from being advised a side of 0 pixels, and keeps
    // rounding from passing the limit.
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

// Reports one problem at most, the first met: too many declared pixels, not decodable, too big for
// the row, then too small. A header that gives no size goes on to the decoder, which supplies the
// reason.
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
    // Both sides must reach half the shipped side; a picture short on just one of them gets the
    // warning.
    if (size->width >= row::kShippedSide / 2 && size->height >= row::kShippedSide / 2) return {};
    return {{Severity::Warning, "image-size",
             pixels(size->width, size->height) + " pixels, drawn at that size in a row made for about " +
                 pixels(row::kShippedSide, row::kShippedSide)}};
}

std::optional<Problem> silentLead(const Lead& lead) {
    if (!lead.tooLong()) return std::nullopt;
    const std::string ms = decimal(lead.contentMs()) + " ms";
    if (lead.throughout) return Problem{Severity::Warning, "silent-lead", "digital silence throughout, " + ms};
    // The two counts differ when some opening frames were set aside as coding delay, and the
    // message then says that the stated time leaves them out.
    const std::string uncounted = lead.frames == lead.contentFrames
                                      ? ""
                                      : " (past the " + std::to_string(kUntaggedDelayFrames) +
                                            " frames of coding delay of a stream whose LAME tag does not give it)";
    return Problem{Severity::Warning, "silent-lead",
                   "opens with " + ms + " of digital silence" + uncounted +
                       ", which a tap waits for before its sound; --normalise with --trim-lead cuts it"};
}

// A clip of exactly 30 seconds passes; only a longer one is warned about.
std::optional<Problem> longSound(double seconds) {
    if (seconds <= kLongestClipSeconds) return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return Problem{Severity::Warning, "long-sound",
                   std::string("plays for ") + text + " s, over " + std::to_string(int(kLongestClipSeconds)) + " s"};
}

}  // namespace

std::optional<std::unordered_set<std::string>> regularFilesUnder(const std::string& directory, std::string& why) {
    std::unordered_set<std::string> files;
    std::error_code error;
    const std::filesystem::path root(directory);
    std::filesystem::recursive_directory_iterator it(root, error), end;
    // Only a failure to open the folder itself returns nothing. An error later in the walk ends
    // it, and the names gathered so far are returned.
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    for (; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // Names are relative with forward slashes, such as sounds/a.mp3, on every platform, so
        // they can be compared with one another as plain strings.
        if (it->is_regular_file(ignored)) files.insert(it->path().lexically_relative(root).generic_string());
    }
    return files;
}

ContentFiles::ContentFiles(std::string directory, std::optional<std::string> packs, std::string appResources,
                           SourcedClipHook onClip, MeasuredClipHook onMeasured)
    : m_packs(packs ? std::optional<std::string>(engine::withTrailingSeparator(*packs)) : std::nullopt),
      m_onClip(std::move(onClip)),
      m_onMeasured(std::move(onMeasured)) {
    // The trailing separator lets later code form a path by simply appending a file's name.
    m_roots[0].directory = engine::withTrailingSeparator(std::move(directory));
    std::string why;
    // A content folder that cannot be read counts as an empty one, and its reason is dropped; for
    // the app's resources the reason is kept for the caller.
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

// Opens a pack the first time it is asked for and answers from the map afterwards, a missing or
// refused pack included. Each Pack is held by its own pointer, so the one returned stays valid as
// more packs are opened.
const Pack* ContentFiles::pack(const std::string& archive) {
    if (!m_packs) return nullptr;
    std::unique_ptr<Pack>& opened = m_openedPacks[archive];
    if (opened) return opened.get();
    opened = std::make_unique<Pack>();
    const std::string path = *m_packs + archive;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // These two errors mean that no such file exists. Any other, such as denied permission,
        // counts as found but refused, so the pack is not reported as missing.
        opened->found = errno != ENOENT && errno != ENOTDIR;
        if (opened->found) opened->refusals.push_back({"", std::string("cannot be read: ") + std::strerror(errno)});
        return opened.get();
    }
    opened->found = true;
    // by the reader and the rules the host unpacks it with, opened once
    std::string why;
    std::unique_ptr<packs::PackReader> reader = packs::PackReader::open(path, why);
    opened->refusals = reader ? reader->refusals(hostPackLimits()) : std::vector<packs::PackRefusal>{{"", why}};
    // A refused pack keeps neither reader nor file list, so its refusals have to be looked at
    // before asking for its files.
    if (!opened->refusals.empty()) return opened.get();
    opened->reader = std::move(reader);
    const std::vector<packs::PackEntry>& entries = opened->reader->entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].isDirectory) opened->files.emplace(entries[i].path, i);
    }
    return opened.get();
}

const std::vector<Problem>& ContentFiles::rootFileProblems(FileOrigin origin, const std::string& name, bool isSound) {
    // The comparison serves as the index: 0 for the content folder, 1 for the app's resources.
    Root& root = m_roots[origin == FileOrigin::appResources];
    // The picture and clip answers are stored apart, so a file named as both is judged once in
    // each role.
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
    // Throws when pack() was never called for this archive, because only that call fills the map.
    Pack& opened = *m_openedPacks.at(archive);
    if (const auto known = opened.problems[isSound].find(name); known != opened.problems[isSound].end()) {
        return known->second;
    }
    return problems(opened.problems[isSound], {FileOrigin::pack, archive, name}, isSound,
                    [&](std::string& why) { return readPackEntry(archive, name, why); });
}

std::optional<std::string> ContentFiles::readPackEntry(const std::string& archive, const std::string& name,
                                                       std::string& why) {
    const Pack& opened = *m_openedPacks.at(archive);
    std::string bytes;
    const packs::EntryRead read = opened.reader->read(
        opened.reader->entries()[opened.files.at(name)],
        [&bytes](const char* chunk, size_t size) {
            bytes.append(chunk, size);
            return true;
        },
        why);
    // Bytes from a read that stopped early are discarded, so a decoder never sees part of an
    // entry.
    if (read == packs::EntryRead::whole) return bytes;
    why = "cannot be unpacked from " + archive + ": " + why;
    return std::nullopt;
}

// Must choose the same map as rootFileProblems() and packFileProblems() do, because decodeClips()
// stores its results here for those two to find.
ContentFiles::Problems& ContentFiles::knownProblems(const FileSource& source, bool isSound) {
    return source.origin == FileOrigin::pack ? m_openedPacks.at(source.archive)->problems[isSound]
                                             : m_roots[source.origin == FileOrigin::appResources].problems[isSound];
}

void ContentFiles::decodeClips(const std::vector<FileSource>& clips, unsigned jobs) {
    if (m_onClip) return;
    // each distinct clip once, its problems' place made here so that the threads only fill it
    std::vector<const FileSource*> fresh;
    std::vector<std::vector<Problem>*> found;
    for (const FileSource& clip : clips) {
        Problems& known = knownProblems(clip, true);
        // Also drops repeats within the list, as the first mention has already made its entry:
        // a.mp3, b.mp3, a.mp3 gives two clips to decode.
        if (known.count(clip.name)) continue;
        fresh.push_back(&clip);
        // Adding entries to an unordered_map does not move existing values, so these pointers stay
        // good. Each thread then writes to its own vector and leaves the map alone.
        found.push_back(&known[clip.name]);
    }
    std::mutex packReading, hookCalling;
    forEachClip(fresh.size(), jobs,
                [&](size_t i) { *found[i] = streamedClipProblems(*fresh[i], packReading, hookCalling); });
}

// Runs on the decoding threads, so it only looks things up in the shared maps and returns its
// problems for the caller to store.
std::vector<Problem> ContentFiles::streamedClipProblems(const FileSource& source, std::mutex& packReading,
                                                        std::mutex& hookCalling) {
    std::optional<LoudnessMeter> meter;
    if (m_onMeasured.onMeasured) meter.emplace(m_onMeasured.mono);
    size_t frames = 0;
    SilentLead lead;
    const SampleSink sink = [&](long rate, int channels, const float* samples, size_t count) {
        frames += count;
        lead.add(channels, samples, count);
        if (meter) meter->add(rate, channels, samples, count);
    };
    std::string why;
    std::optional<Mp3Format> decoded;
    std::optional<std::string> bytes;
    const std::string path = m_roots[source.origin == FileOrigin::appResources].directory + source.name;
    if (source.origin == FileOrigin::pack) {
        // The lock covers only the unpacking into memory. Decoding happens after it is released,
        // so clips of one pack can still be decoded side by side.
        const std::lock_guard<std::mutex> lock(packReading);
        bytes = readPackEntry(source.archive, source.name, why);
    } else if (m_onMeasured.withBytes) {
        int error = 0;
        bytes = engine::FileUtils::shared().readFile(path, &error);
        if (!bytes) why = std::string("cannot be read: ") + std::strerror(error);
    } else {
        // With no need for the bytes, a loose clip is decoded straight from its file and never
        // held whole.
        decoded = streamMp3(path, sink, why);
    }
    if (bytes) decoded = streamMp3Bytes(*bytes, sink, why);
    // Covers failed reads as well as failed decodes. The frames counted so far are ignored and the
    // hook is not called, so it never gets a partly filled meter.
    if (!decoded) return {{Severity::Error, "bad-sound", why}};
    std::vector<Problem> problems;
    // At 44100 frames a second, 1411200 frames make 32 seconds, which is over the limit.
    if (const std::optional<Problem> tooLong = longSound(static_cast<double>(frames) / decoded->sampleRate)) {
        problems.push_back(*tooLong);
    }
    if (const std::optional<Problem> late = silentLead(lead.lead(decoded->sampleRate, decoded->encoderDelay))) {
        problems.push_back(*late);
    }
    if (meter) {
        const std::lock_guard<std::mutex> lock(hookCalling);
        FileSource withBytes = source;
        // The view points into the local bytes, so the hook must copy whatever it wants to keep
        // after it returns.
        if (m_onMeasured.withBytes && bytes) withBytes.bytes = *bytes;
        m_onMeasured.onMeasured(withBytes, *meter, problems);
    }
    return problems;
}

const std::vector<Problem>& ContentFiles::problems(
    Problems& known, const FileSource& source, bool isSound,
    const std::function<std::optional<std::string>(std::string&)>& read) {
    // A streamed clip takes the same route as a batch, with one job, and `read` goes unused.
    // `known` must be the map knownProblems() gives for this source, or the lookup below throws.
    if (isSound && !m_onClip) {
        decodeClips({source}, 1);
        return known.at(source.name);
    }
    // The entry is made before reading, so a file that fails is remembered too and not read again.
    std::vector<Problem>& found = known[source.name];
    std::string why;
    const std::optional<std::string> bytes = read(why);
    if (!bytes) {
        found.push_back({Severity::Error, isSound ? "bad-sound" : "bad-image", why});
    } else if (!isSound) {
        found = pictureProblems(*bytes);
    } else if (const std::optional<Mp3Clip> clip = decodeMp3Bytes(*bytes, why)) {
        if (const std::optional<Problem> tooLong = longSound(clip->seconds())) found.push_back(*tooLong);
        SilentLead lead;
        // The sample count covers all channels together, so 88200 samples in two channels are
        // 44100 frames.
        lead.add(clip->channels, clip->samples.data(), clip->samples.size() / static_cast<size_t>(clip->channels));
        if (const std::optional<Problem> late = silentLead(lead.lead(clip->sampleRate, clip->encoderDelay))) {
            found.push_back(*late);
        }
        FileSource withBytes = source;
        withBytes.bytes = *bytes;
        // Called last, so the hook sees the length and silence problems already found and can add
        // its own to the stored list.
        m_onClip(withBytes, *clip, found);
    } else {
        found.push_back({Severity::Error, "bad-sound", why});
    }
    return found;
}

}  // namespace check
