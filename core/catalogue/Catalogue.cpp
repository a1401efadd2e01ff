#include "core/catalogue/Catalogue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/catalogue/CachedCatalogueFile.h"
#include "engine/io/FileUtils.h"

namespace {

using engine::PlistDocument;
using engine::PlistNode;

bool hasCategoryZero(const PlistNode& root) { return root.isDictionary() && root.find("0"); }
bool isDictionary(const PlistNode& root) { return root.isDictionary(); }

// The document of the catalogue in use, null when there is none, and its number (see
// CachedCatalogueFile::documentNumber). It belongs to the process's cache of its file and stays
// valid until the next choice.
struct InUse {
    const PlistDocument* document = nullptr;
    uint64_t number = 0;
};

InUse catalogueInUse(const std::string& writablePath) {
    static CachedCatalogueFile downloaded(hasCategoryZero);
    static CachedCatalogueFile bundled(isDictionary);
    const timespec now = fileClock();
    if (const PlistDocument* document = downloaded.current(writablePath + "download.plist", now)) {
        return {document, downloaded.documentNumber()};
    }
    const std::string path = engine::FileUtils::shared().fullPathForFilename("all.plist");
    const PlistDocument* document = path.empty() ? nullptr : bundled.current(path, now);
    return {document, document ? bundled.documentNumber() : 0};
}

}  // namespace

bool readsAsDownloadedCatalogue(const std::string& path) {
    // the root's entries are all the rule looks at, and a depth never changes which files read
    const std::optional<PlistDocument> document = PlistDocument::readFile(path, 1);
    return document && hasCategoryZero(document->root());
}

namespace {

// The values of a dictionary whose keys are the decimal texts of 0 to size - 1, by index, in one
// walk: the value under the text of i (the last entry of a repeated key winning), nothing where no
// key is that text. Keys that are not such a text name no index.
std::vector<PlistNode> recordsByIndex(const PlistNode& dictionary) {
    std::vector<PlistNode> records(dictionary.isDictionary() ? dictionary.size() : 0);
    for (PlistNode entry = dictionary.first(); entry; entry = entry.next()) {
        if (const std::optional<size_t> index = decimalIndex(entry.key(), records.size())) records[*index] = entry;
    }
    return records;
}

struct Field {
    std::string_view key;
    std::string* value;
};

// A record's values under the fields' keys, in one walk over its entries: a later entry of a key
// replaces an earlier one, and a container reads as "".
template <size_t N>
void readFields(const PlistNode& record, const Field (&fields)[N]) {
    for (PlistNode entry = record.first(); entry; entry = entry.next()) {
        const std::string_view key = entry.key();
        for (const Field& field : fields) {
            if (key == field.key) field.value->assign(entry.text());
        }
    }
}

CategoryRecord categoryRecord(const PlistNode& record) {
    CategoryRecord category;
    if (!record.isDictionary()) return category;
    category.present = true;
    readFields(record, {{"name_in_menu", &category.nameInMenu},
                        {"image", &category.image},
                        {"file_in_device", &category.fileInDevice},
                        {"archive", &category.archive}});
    return category;
}

SoundRecord soundRecord(const PlistNode& record) {
    SoundRecord sound;
    std::string coin;
    if (record.isDictionary()) {
        readFields(record, {{"autor", &sound.autor},
                            {"text", &sound.text},
                            {"picture", &sound.picture},
                            {"sound", &sound.sound},
                            {"id_sound", &sound.idSound},
                            {"coin", &coin}});
    }
    sound.coin = int(std::clamp<long>(std::strtol(coin.c_str(), nullptr, 10), INT_MIN, INT_MAX));
    return sound;
}

}  // namespace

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

const std::vector<CategoryRecord>& categoryRecords(const std::string& writablePath) {
    // read once per document: every pass over a long menu would build them all again
    static std::vector<CategoryRecord> categories;
    static uint64_t readFrom = 0;  // the number of the document they were read from, 0 for none
    const InUse catalogue = catalogueInUse(writablePath);
    if (catalogue.number == readFrom) return categories;
    categories.clear();
    readFrom = catalogue.number;
    if (!catalogue.document) return categories;
    const std::vector<PlistNode> records = recordsByIndex(catalogue.document->root());
    categories.reserve(records.size());
    for (const PlistNode& record : records) categories.push_back(categoryRecord(record));
    return categories;
}

std::vector<SoundRecord> soundRecords(const std::string& writablePath, int category) {
    const PlistDocument* catalogue = catalogueInUse(writablePath).document;
    if (!catalogue) return {};
    // a lookup in anything but a dictionary finds nothing
    const std::vector<PlistNode> records =
        recordsByIndex(catalogue->root().find(std::to_string(category)).find("name_sounds"));
    std::vector<SoundRecord> sounds;
    sounds.reserve(records.size());
    for (const PlistNode& sound : records) sounds.push_back(soundRecord(sound));
    return sounds;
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
