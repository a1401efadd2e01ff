#pragma once

#include <string>
#include <vector>

#include "tools/check/Finding.h"
#include "tools/check/LineIndex.h"

namespace check {

// Where a catalogue names something: the offset of the value's element in the file, and the
// indices of the category and sound it belongs to (-1 where none).
struct Place {
    size_t offset = 0;
    int category = -1;
    int sound = -1;
};

// A catalogue file as read: its path and its lines, to tell where a place is.
class CatalogueFile {
public:
    CatalogueFile(std::string path, std::string bytes) : m_path(std::move(path)), m_lines(std::move(bytes)) {}

    const std::string& path() const { return m_path; }
    const std::string& bytes() const { return m_lines.bytes(); }
    size_t lineOf(size_t offset) { return m_lines.lineOf(offset); }
    Finding finding(const Place& place, Severity severity, std::string code, std::string message);

private:
    std::string m_path;
    LineIndex m_lines;
};

// A file a catalogue names, with a name that is safe to look up.
struct FileUse {
    std::string name;      // without empty and "." parts
    bool isSound = false;  // a sound's clip; else a picture (a category's icon or a sound's picture)
    bool inPack = false;   // the category's files come in a pack
    std::string archive;   // that pack, when the catalogue names one the host fetches; else ""
    Place place;
};

// A pack a pack category names.
struct ArchiveUse {
    std::string name;
    Place place;
};

struct CatalogueContent {
    CatalogueFile file;
    std::vector<FileUse> files;
    std::vector<ArchiveUse> archives;
};

// Reads the catalogue file at `path` and checks what it holds, keys, types and values, adding a
// finding for each fault; gives the files and packs it names (those it can name safely).
CatalogueContent checkCatalogue(const std::string& path, std::vector<Finding>& findings);

}  // namespace check
