#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes away. The path ends with a separator.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// The bytes of a PNG of 8-bit RGBA pixels of the given size whose one IDAT chunk is `zlibStream`:
// its rows, each after its filter byte, compressed.
std::string rgbaPng(uint32_t width, uint32_t height, const std::string& zlibStream);
// A valid RGBA PNG of the given pixel size, filled with one colour.
void writePng(const std::string& path, int width, int height, uint32_t rgba = 0xff0000ff);

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& line) const;

private:
    std::vector<std::string> m_lines;
};

}  // namespace testsupport
