#include "core/catalogue/Catalogue.h"

#include "engine/io/FileUtils.h"

namespace {

std::optional<engine::PlistDocument> readDictionary(const std::string& path, Catalogue::Reach reach) {
    if (path.empty()) return std::nullopt;
    // the root, then the category records
    const size_t depth = reach == Catalogue::Reach::Categories ? 2 : engine::PlistDocument::kMaxDepth;
    std::optional<engine::PlistDocument> document = engine::PlistDocument::readFile(path, depth);
    if (document && !document->root().isDictionary()) document.reset();
    return document;
}

}  // namespace

Catalogue Catalogue::choose(const std::string& writablePath, Reach reach) {
    Catalogue catalogue;
    catalogue.m_document = readDictionary(writablePath + "download.plist", reach);
    if (!catalogue.m_document || !catalogue.m_document->root().find("0")) {
        catalogue.m_document = readDictionary(engine::FileUtils::shared().fullPathForFilename("all.plist"), reach);
    }
    return catalogue;
}

int Catalogue::categoryCount() const { return m_document ? int(m_document->root().size()) : 0; }

engine::PlistNode Catalogue::category(int index) const {
    if (!m_document) return {};
    const engine::PlistNode record = m_document->root().find(std::to_string(index));
    return record.isDictionary() ? record : engine::PlistNode();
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
