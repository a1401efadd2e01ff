#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/PlistDocument.h"

// The catalogue one pass reads: "download.plist" in the writable directory when it has a category
// "0", else "all.plist" among the resources. Read afresh by every pass and dropped after it.
class Catalogue {
public:
    // With only the categories' own values, not their sound records: what the menu passes need.
    static Catalogue chooseCategories(const std::string& writablePath);
    // One category with its sound records, the others as empty records: what opening it needs.
    static Catalogue chooseWithSoundsOf(const std::string& writablePath, int category);

    // The number of root entries.
    int categoryCount() const;
    // The category record under the decimal text of the index; nothing when there is none. A scan
    // of the root: for one category; a pass over them all takes categories().
    engine::PlistNode category(int index) const;
    // Every category record by index, 0 to categoryCount() - 1, in one walk over the root; nothing
    // where category(index) gives nothing. The records live as long as the catalogue.
    std::vector<engine::PlistNode> categories() const&;
    std::vector<engine::PlistNode> categories() && = delete;

private:
    static Catalogue read(const std::string& writablePath, size_t depth,
                          const std::optional<std::string>& fullCategory);

    std::optional<engine::PlistDocument> m_document;
};

// The values of a dictionary whose keys are the decimal texts of 0 to size - 1, by index, in one walk:
// the value under the text of i (the last entry of a repeated key winning), nothing where no key is
// that text. Keys that are not such a text name no index.
std::vector<engine::PlistNode> recordsByIndex(const engine::PlistNode& dictionary);

// A record's value as text; "" when the record or the key is missing or the value is a container.
std::string recordText(const engine::PlistNode& record, const char* key);

// A file name from the catalogue that stays inside the directory it is looked up in: relative,
// with no ".." part. Anything else is treated as a missing file.
bool isContainedFileName(const std::string& name);
