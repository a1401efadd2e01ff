#include "core/catalogue/CachedCatalogueFile.h"

#include <utility>

#include "core/catalogue/ContentHash.h"
#include "engine/io/FileUtils.h"

const engine::PlistDocument* CachedCatalogueFile::current(const std::string& path, const timespec& now) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        forget();
        return nullptr;
    }
    const bool known = m_version && FileVersion::of(info) == *m_version;
    if (known && m_version->isSettledAt(m_readStart)) {
        if (m_bytes.capacity() != 0) std::string().swap(m_bytes);  // no more checks to serve
        return m_document ? &*m_document : nullptr;
    }

    // a version not known yet replaces the one kept whatever the read gives: its storage serves
    // the read and the parse, so that a large catalogue written again faults in no fresh pages
    if (!known && m_document) m_bytes = m_document->releaseBytes();
    if (!engine::FileUtils::shared().readFileInto(path, m_bytes, &info)) {
        forget();  // not kept, so that the next call tries again
        return nullptr;
    }
    const FileVersion read = FileVersion::of(info);
    if (known && read == *m_version && contentHash(m_bytes.data(), m_bytes.size()) == m_hash) {
        m_readStart = now;  // the same bytes: the version may settle from this check on
    } else {
        take(std::move(m_bytes), read, now);
    }
    return m_document ? &*m_document : nullptr;
}

void CachedCatalogueFile::take(std::string bytes, const FileVersion& version, const timespec& readStart) {
    m_version = version;
    m_readStart = readStart;
    // a settled version cannot look like a later one, so only an unsettled one needs its hash
    m_hash = version.isSettledAt(readStart) ? 0 : contentHash(bytes.data(), bytes.size());
    std::optional<engine::PlistDocument> spent = std::move(m_document);
    m_document =
        spent ? engine::PlistDocument::parse(std::move(bytes), *spent) : engine::PlistDocument::parse(std::move(bytes));
    if (m_document && !m_accepts(m_document->root())) m_document.reset();
    static uint64_t lastDocumentNumber = 0;  // of every cache: the engine's thread only
    m_documentNumber = ++lastDocumentNumber;
    m_bytes.clear();
}

void CachedCatalogueFile::forget() {
    m_version.reset();
    m_document.reset();
}
