#include "core/catalogue/CachedCatalogueFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Writes over a file's bytes through a shared mapping. The kernel stamps the file's times at the
// first write to a page only, so writes after the first leave the file's version as it was.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
        struct stat info {};
        if (m_fd >= 0 && ::fstat(m_fd, &info) == 0) m_size = size_t(info.st_size);
        if (m_size) m_bytes = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    }
    ~MappedFile() {
        if (m_bytes != MAP_FAILED) ::munmap(m_bytes, m_size);
        if (m_fd >= 0) ::close(m_fd);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool write(const std::string& bytes) {
        if (m_bytes == MAP_FAILED || bytes.size() != m_size) return false;
        std::memcpy(m_bytes, bytes.data(), m_size);
        return true;
    }

private:
    int m_fd;
    size_t m_size = 0;
    void* m_bytes = MAP_FAILED;
};

FileVersion versionOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return FileVersion::of(info);
}

std::string plistOf(const std::string& text) {
    return "<plist version=\"1.0\"><dict><key>0</key><string>" + text + "</string></dict></plist>";
}

std::string textIn(const engine::PlistDocument* document) {
    return document ? std::string(document->root().find("0").text()) : "(none)";
}

TEST(CachedCatalogueFile, ARewriteThatKeepsTheFilesVersionIsReadWhenTheVersionHadNotSettled) {
    testsupport::TempDir dir;
    const std::string path = dir.file("download.plist");
    CachedCatalogueFile cache([](const engine::PlistNode& root) { return root.isDictionary(); });
    // a write back of the mapped page between the two writes would stamp the file anew: a few tries
    bool versionKept = false;
    for (int attempt = 0; attempt < 5 && !versionKept; ++attempt) {
        testsupport::writeFile(path, plistOf("first"));
        MappedFile mapped(path);
        ASSERT_TRUE(mapped.write(plistOf("first")));
        const FileVersion written = versionOf(path);
        // read in the very tick the file was stamped in, as a clock coarser than the writes allows
        const timespec sameTick = written.changed;
        EXPECT_EQ(textIn(cache.current(path, sameTick)), "first");
        ASSERT_TRUE(mapped.write(plistOf("other")));
        versionKept = versionOf(path) == written;
        EXPECT_EQ(textIn(cache.current(path, sameTick)), "other");
        EXPECT_EQ(textIn(cache.current(path, sameTick)), "other") << "and on the pass after";
    }
    EXPECT_TRUE(versionKept) << "the rewrite through the mapping kept the file's version";
}

}  // namespace
