#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace build {

// The record's name in OUT: hidden, as it is the build's, not content.
constexpr const char* kRecordName = ".soundboard-build";

// What a category was built from and what it made: enough to tell whether it is to be built
// again, and what to remove when it goes.
struct RecordedCategory {
    std::string folder;
    bool pack = false;
    uint64_t section = 0;                                 // the hash of its manifest section
    std::vector<std::pair<std::string, uint64_t>> files;  // each file of its folder it takes in, with its hash
    std::vector<std::string> outputs;                     // relative to OUT

    bool operator==(const RecordedCategory& other) const {
        return folder == other.folder && pack == other.pack && section == other.section && files == other.files &&
               outputs == other.outputs;
    }
};

struct BuildRecord {
    std::string version;  // of the tool that made OUT
    std::vector<RecordedCategory> categories;
};

// The record as text: one line each, the name last, so that any name but one with a line break
// (which the build refuses) reads back.
std::string recordText(const BuildRecord& record);
// The record of that text; nothing when it is not one, or when an output it names is not one the
// build makes (a record edited to name other files never has them removed).
std::optional<BuildRecord> parseRecord(const std::string& text);

}  // namespace build
