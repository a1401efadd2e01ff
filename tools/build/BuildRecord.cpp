/*
 * Writes a build's record as lines of text and reads it back. A heading with the version comes
 * first, then a line for each category followed by the file and output lines that belong to it.
 * The reader relies on that order, adding each such line to the category opened last. It is
 * strict: one line it can't take makes it give up the whole record instead of returning part of
 * it.
 */
#include "tools/build/BuildRecord.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "core/packs/PackNames.h"
#include "tools/build/BuildPlan.h"

namespace build {

namespace {

// The space at the end is part of the match; what follows it on the line is the version.
constexpr const char* kHeading = "soundboard-build ";

std::string hex(uint64_t value) {
    // Sixteen digits and the closing null. Zeros pad the number, so 255 becomes "00000000000000ff"
    // and parseHex can insist on the full length.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::optional<uint64_t> parseHex(const std::string& text) {
    // With exactly sixteen hex digits the value fits 64 bits, so std::stoull below can't throw.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    return std::stoull(text, nullptr, 16);
}

// A file directly in OUT, or an archive in its packs folder: never anything outside OUT.
bool isOutputName(const std::string& name) {
    const std::string packs = std::string(kPacksFolder) + "/";
    // Takes off one leading "packs/" and tests the rest, so "packs/birds.zip" is judged as
    // "birds.zip". Refusing a leading dot rules out ".." and also the record's own hidden name.
    const std::string file = name.rfind(packs, 0) == 0 ? name.substr(packs.size()) : name;
    return packs::isPlainArchiveName(file) && file.front() != '.' && file != kPacksFolder;
}

// "WORD REST": the word and the rest of the line.
bool split(const std::string& line, std::string& word, std::string& rest) {
    // Cuts at the first space only, so a name with spaces, such as "my owl.png", stays whole in
    // the rest.
    const size_t space = line.find(' ');
    if (space == std::string::npos) return false;
    word = line.substr(0, space);
    rest = line.substr(space + 1);
    return true;
}

}  // namespace

std::string recordText(const BuildRecord& record) {
    std::string text = kHeading + record.version + "\n";
    for (const RecordedCategory& category : record.categories) {
        text += std::string("category ") + (category.pack ? "pack " : "bundled ") + hex(category.section) + " " +
                category.folder + "\n";
        for (const auto& [name, hash] : category.files) text += "file " + hex(hash) + " " + name + "\n";
        for (const std::string& output : category.outputs) text += "output " + output + "\n";
    }
    return text;
}

std::optional<BuildRecord> parseRecord(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line.rfind(kHeading, 0) != 0) return std::nullopt;
    BuildRecord record;
    record.version = line.substr(std::string(kHeading).size());
    while (std::getline(lines, line)) {
        std::string word, rest, field;
        // A line without a space fails here, an empty one included.
        if (!split(line, word, rest)) return std::nullopt;
        if (word == "category") {
            RecordedCategory category;
            std::string hash;
            // rest is both input and output of the first split; this works because split sets the
            // word before it overwrites the rest. From "pack HASH my birds" come "pack", then
            // HASH, and the folder "my birds".
            if (!split(rest, field, rest) || !split(rest, hash, category.folder)) return std::nullopt;
            const std::optional<uint64_t> section = parseHex(hash);
            if ((field != "pack" && field != "bundled") || !section) return std::nullopt;
            category.pack = field == "pack";
            category.section = *section;
            record.categories.push_back(std::move(category));
        } else if (record.categories.empty()) {
            // A file or output line before the first category has nothing to belong to, and back()
            // below needs a category.
            return std::nullopt;
        } else if (word == "file") {
            std::string name;
            const std::optional<uint64_t> hash = split(rest, field, name) ? parseHex(field) : std::nullopt;
            if (!hash) return std::nullopt;
            record.categories.back().files.emplace_back(name, *hash);
        } else if (word == "output" && isOutputName(rest)) {
            record.categories.back().outputs.push_back(rest);
        } else {
            return std::nullopt;
        }
    }
    return record;
}

}  // namespace build
