#pragma once

#include <optional>
#include <string>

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
    // The category record under the decimal text of the index; nothing when there is none.
    engine::PlistNode category(int index) const;

private:
    static Catalogue read(const std::string& writablePath, size_t depth,
                          const std::optional<std::string>& fullCategory);

    std::optional<engine::PlistDocument> m_document;
};

// A record's value as text; "" when the record or the key is missing or the value is a container.
std::string recordText(const engine::PlistNode& record, const char* key);

// A file name from the catalogue that stays inside the directory it is looked up in: relative,
// with no ".." part. Anything else is treated as a missing file.
bool isContainedFileName(const std::string& name);
