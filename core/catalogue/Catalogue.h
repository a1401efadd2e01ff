#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The catalogue in use: "download.plist" in the writable directory when it reads in full as a
// property list with a category "0", else "all.plist" among the resources. The choice is made once
// per version of the file, so that every screen reads the same catalogue while the file stays the
// same; each version is read once and kept for the process, and a pass after a change reads the
// new one. What the passes get is exactly what reading the file afresh would give them.
//
// Every value is given as text, whatever its type in the file; "" where the key is missing or
// holds a container. A record is found by the decimal text of its index, the last entry of a
// repeated key winning.

// A category's record, as the menu and the pack queue read it.
struct CategoryRecord {
    bool present = false;  // a dictionary stands under the category's index
    std::string nameInMenu;
    std::string image;
    std::string fileInDevice;
    std::string archive;
};

// A sound's record, as the sound list reads it.
struct SoundRecord {
    std::string autor;
    std::string text;
    std::string picture;
    std::string sound;
    std::string idSound;
    // the "coin" text read as a decimal integer: 0 when it does not start with a number, and
    // saturated to 32 bits
    int coin = 0;
};

// Whether the file would be the catalogue in use as "download.plist": it reads in full as a
// property list with a category "0".
bool readsAsDownloadedCatalogue(const std::string& path);

// Every category of the catalogue in use by index, 0 to n - 1 for its n root entries; a record
// not present where no dictionary stands under an index. Empty when there is no catalogue. Read
// once per version of the file; valid until the next call of a function of this file.
const std::vector<CategoryRecord>& categoryRecords(const std::string& writablePath);

// The sound records of category `category` of the catalogue in use, by index, 0 to m - 1 for the
// m entries of its "name_sounds" dictionary; a record of empty values where none stands under an
// index. Empty when there is no such category.
std::vector<SoundRecord> soundRecords(const std::string& writablePath, int category);

// The index a record key names when it is the decimal text of one below `limit`, as
// std::to_string writes it; the keys of the root and of "name_sounds" are to be such texts.
std::optional<size_t> decimalIndex(std::string_view key, size_t limit);

// A file name from the catalogue that stays inside the directory it is looked up in: relative,
// with no ".." part. Anything else is treated as a missing file.
bool isContainedFileName(const std::string& name);
