#include "core/catalogue/Catalogue.h"

#include <cstdint>
#include <string_view>

#include "engine/io/FileUtils.h"

namespace {

// the root, then the category records
constexpr size_t kRootDepth = 1, kCategoryDepth = 2;

std::optional<engine::PlistDocument> readDictionary(const std::string& path, size_t depth,
                                                    const std::optional<std::string>& fullCategory) {
    if (path.empty()) return std::nullopt;
    std::optional<engine::PlistDocument> document = engine::PlistDocument::readFile(path, depth, fullCategory);
    if (document && !document->root().isDictionary()) document.reset();
    return document;
}

// The number a key names when it is the decimal text of one below `limit`, as std::to_string writes it.
std::optional<size_t> decimalIndex(std::string_view key, size_t limit) {
    if (key.empty() || key.size() > 10 || (key[0] == '0' && key.size() > 1)) return std::nullopt;
    uint64_t value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value >= limit) return std::nullopt;
    return size_t(value);
}

}  // namespace

Catalogue Catalogue::chooseCategories(const std::string& writablePath) {
    return read(writablePath, kCategoryDepth, std::nullopt);
}

Catalogue Catalogue::chooseWithSoundsOf(const std::string& writablePath, int category) {
    return read(writablePath, kRootDepth, std::to_string(category));
}

Catalogue Catalogue::read(const std::string& writablePath, size_t depth,
                          const std::optional<std::string>& fullCategory) {
    Catalogue catalogue;
    catalogue.m_document = readDictionary(writablePath + "download.plist", depth, fullCategory);
    if (!catalogue.m_document || !catalogue.m_document->root().find("0")) {
        catalogue.m_document =
            readDictionary(engine::FileUtils::shared().fullPathForFilename("all.plist"), depth, fullCategory);
    }
    return catalogue;
}

int Catalogue::categoryCount() const { return m_document ? int(m_document->root().size()) : 0; }

engine::PlistNode Catalogue::category(int index) const {
    if (!m_document) return {};
    const engine::PlistNode record = m_document->root().find(std::to_string(index));
    return record.isDictionary() ? record : engine::PlistNode();
}

std::vector<engine::PlistNode> Catalogue::categories() const& {
    if (!m_document) return {};
    std::vector<engine::PlistNode> records = recordsByIndex(m_document->root());
    for (engine::PlistNode& record : records) {
        if (!record.isDictionary()) record = engine::PlistNode();
    }
    return records;
}

std::vector<engine::PlistNode> recordsByIndex(const engine::PlistNode& dictionary) {
    std::vector<engine::PlistNode> records(dictionary.isDictionary() ? dictionary.size() : 0);
    for (engine::PlistNode entry = dictionary.first(); entry; entry = entry.next()) {
        if (const std::optional<size_t> index = decimalIndex(entry.key(), records.size())) records[*index] = entry;
    }
    return records;
}

std::string recordText(const engine::PlistNode& record, const char* key) {
    const engine::PlistNode value = record.find(key);
    return value.isText() ? std::string(value.text()) : std::string();
}

bool isContainedFileName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
        start = slash + 1;
    }
    return name.find('\0') == std::string::npos;
}
