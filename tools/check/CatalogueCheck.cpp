/*
 * Checks one catalogue, a property list, and gathers the packs and files it names. checkCatalogue
 * reads the file and runs a CatalogueWalk, which goes from the root to the categories and from
 * each category to its sounds, adding a finding at the place of each fault. A fault in one record
 * does not stop the others from being checked; an unreadable list, a wrong root or an empty one
 * ends the walk early. Names that pass the name rules go into the CatalogueContent it returns, but
 * the files behind them are not opened here.
 */
#include "tools/check/CatalogueCheck.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/catalogue/Catalogue.h"
#include "core/packs/PackNames.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistDocument.h"
#include "tools/check/FindingOutput.h"

namespace check {

namespace {

using engine::PlistDocument;
using engine::PlistNode;

// Text is what remains once the two containers are ruled out.
const char* kindName(const PlistNode& node) {
    if (node.isDictionary()) return "a dictionary";
    if (node.isArray()) return "an array";
    return "text";
}

// A decimal integer as written: an optional sign, then digits only, within 32 bits.
bool isDecimalInteger(std::string_view text) {
    // This is the length of the sign and so the index of the first digit.
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // A sign alone or an empty text has no digits. The limit of 10 digits keeps the sum below far
    // inside a long long; it counts leading zeros too, so an 11-digit "00000000001" is refused.
    if (digits == text.size() || text.size() - digits > 10) return false;
    long long value = 0;
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    // The magnitude is compared, and the negative side reaches one further: "-2147483648" passes,
    // "2147483648" does not.
    return value <= (text[0] == '-' ? -static_cast<long long>(INT_MIN) : INT_MAX);
}

// An index of -1 marks a finding that is about no category or no sound, and becomes an empty text.
std::string indexText(int index) { return index < 0 ? "" : std::to_string(index); }

// The entries of a record under the keys asked for, the last entry of a key winning as the app
// reads it, in one walk.
template <size_t N>
struct Fields {
    // The key list is referred to, not copied, so it must outlive the fields; the two lists below
    // are constants of the file.
    const char* const (&keys)[N];
    PlistNode nodes[N];

    // N follows from the list passed in, so the category keys give five nodes and the sound keys
    // six. A key that the record lacks leaves its node empty, which tests false.
    Fields(const PlistNode& record, const char* const (&wanted)[N]) : keys(wanted) {
        for (PlistNode entry = record.first(); entry; entry = entry.next()) {
            const std::string_view key = entry.key();
            for (size_t i = 0; i < N; ++i) {
                if (key == keys[i]) nodes[i] = entry;
            }
        }
    }
};

// Each enumerator is the index of its key in the list before it, so the two must be kept in the
// same order: kImage is 1, and so is "image".
const char* const kCategoryKeys[] = {"name_in_menu", "image", "file_in_device", "archive", "name_sounds"};
enum CategoryKey { kNameInMenu, kImage, kFileInDevice, kArchive, kNameSounds };
const char* const kSoundKeys[] = {"autor", "text", "picture", "sound", "id_sound", "coin"};
enum SoundKey { kAutor, kText, kPicture, kSound, kIdSound, kCoin };

// The walk over one catalogue file: its findings and what it names.
class CatalogueWalk {
public:
    CatalogueWalk(std::string path, std::string bytes, std::vector<Finding>& findings)
        : m_content{{std::move(path), std::move(bytes)}, {}, {}}, m_findings(findings) {}

    // Call this once: each way out moves m_content to the caller.
    CatalogueContent run();

private:
    // where a value was first seen, to name it when it comes again
    struct Seen {
        // The offset is kept and turned into a line only when a repeat has to be described.
        size_t offset;
        int category;
        int sound;
    };

    void add(const Place& at, Severity severity, const char* code, std::string message) {
        m_findings.push_back(m_content.file.finding(at, severity, code, std::move(message)));
    }
    std::string describe(const Seen& seen) {
        std::string what = "category " + std::to_string(seen.category);
        if (seen.sound >= 0) what += ", sound " + std::to_string(seen.sound);
        return what + " (line " + std::to_string(m_content.file.lineOf(seen.offset)) + ")";
    }

    std::vector<PlistNode> indexedRecords(const PlistNode& dictionary, const Place& at, const char* what);
    // the text of a field, or nothing (a finding made) when it is missing or not text
    template <size_t N>
    std::optional<std::string_view> text(const Fields<N>& fields, size_t field, const Place& record);
    void checkCategory(const PlistNode& record, int category);
    void checkSound(const PlistNode& record, int category, int sound, bool inPack, const std::string& archive);
    // a file name: safe to look up, or a finding
    void useFile(std::string_view written, bool isSound, bool inPack, const std::string& archive, const Place& at);

    CatalogueContent m_content;
    std::vector<Finding>& m_findings;
    // One map serves the whole catalogue, so an id repeated in another category is found as well.
    std::unordered_map<std::string_view, Seen> m_ids;
    std::unordered_map<std::string_view, Seen> m_names;
};

CatalogueContent CatalogueWalk::run() {
    engine::PlistFault fault;
    // The bytes parsed are those m_content holds, so the offsets of the nodes can be turned into
    // lines by its file.
    const std::optional<PlistDocument> document = PlistDocument::parse(m_content.file.bytes(), fault);
    if (!document) {
        add({fault.offset, -1, -1}, Severity::Error, "unreadable", "not a property list: reading stops on this line");
        return std::move(m_content);
    }
    const PlistNode root = document->root();
    if (!root.isDictionary()) {
        add({root.offset(), -1, -1}, Severity::Error, "wrong-type",
            std::string("the root is ") + kindName(root) + ", where a dictionary of categories is expected");
        return std::move(m_content);
    }
    if (root.size() == 0) {
        const std::string& path = m_content.file.path();
        // 14 is the length of "download.plist". Just the wording depends on it, as an empty
        // catalogue is an error under either name.
        const bool download = path.size() >= 14 && path.compare(path.size() - 14, 14, "download.plist") == 0;
        add({root.offset(), -1, -1}, Severity::Error, "empty-catalogue",
            download ? "no categories: the app passes this catalogue over for all.plist"
                     : "no categories: the menu shows none, only the row that adds a sound");
        return std::move(m_content);
    }
    const std::vector<PlistNode> categories = indexedRecords(root, {root.offset(), -1, -1}, "category");
    for (size_t i = 0; i < categories.size(); ++i) {
        // An empty node is an index that no key named, which indexedRecords has reported.
        if (categories[i]) checkCategory(categories[i], int(i));
    }
    // the texts the seen values refer to go with the document
    m_ids.clear();
    m_names.clear();
    return std::move(m_content);
}

// The records of a dictionary keyed 0 to n - 1, by index (nothing where no key names one), each
// key that is not such a text, or that comes again, and each index with no key, found.
std::vector<PlistNode> CatalogueWalk::indexedRecords(const PlistNode& dictionary, const Place& at, const char* what) {
    // The number of entries sets the range expected. With the keys "0", "1" and "3" it is 0 to 2,
    // so "3" is reported as out of range and 2 as missing.
    std::vector<PlistNode> records(dictionary.size());
    for (PlistNode entry = dictionary.first(); entry; entry = entry.next()) {
        const std::optional<size_t> index = decimalIndex(entry.key(), records.size());
        const Place key{entry.keyOffset(), at.category, -1};
        if (!index) {
            add(key, Severity::Error, "root-keys",
                "key " + quoted(std::string(entry.key())) + " is not one of 0 to " +
                    std::to_string(records.size() - 1) + " in decimal, so no " + what + " is read from it");
        } else if (records[*index]) {
            add(key, Severity::Error, "root-keys",
                "key " + quoted(std::string(entry.key())) + " comes again (first on line " +
                    std::to_string(m_content.file.lineOf(records[*index].keyOffset())) +
                    "); the app reads only this one");
        }
        // The entry is stored after the test for a repeat, so that the finding can still name the
        // earlier line and the later entry wins.
        if (index) records[*index] = entry;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) {
            // A gap has no entry to point at, so the finding goes to the place of the dictionary.
            add(at, Severity::Error, "root-keys",
                "no key \"" + std::to_string(i) + "\": " + what + " " + std::to_string(i) + " is read as empty");
        }
    }
    return records;
}

template <size_t N>
std::optional<std::string_view> CatalogueWalk::text(const Fields<N>& fields, size_t field, const Place& record) {
    // An empty text counts as present and is returned; whether it is allowed is for the caller to
    // decide. The view returned points into the parsed document.
    const PlistNode& node = fields.nodes[field];
    if (!node) {
        add(record, Severity::Error, "missing-key", std::string("no \"") + fields.keys[field] + "\"");
        return std::nullopt;
    }
    if (!node.isText()) {
        // The key exists here, so the finding goes to the value itself and not to the record, as
        // it does for a missing key.
        add({node.offset(), record.category, record.sound}, Severity::Error, "wrong-type",
            std::string("\"") + fields.keys[field] + "\" holds " + kindName(node) + " where text is expected");
        return std::nullopt;
    }
    return node.text();
}

void CatalogueWalk::checkCategory(const PlistNode& record, int category) {
    const Place at{record.offset(), category, -1};
    if (!record.isDictionary()) {
        add(at, Severity::Error, "wrong-type",
            "category " + indexText(category) + " is " + kindName(record) + ", where a dictionary is expected");
        return;
    }
    const Fields fields(record, kCategoryKeys);
    // This is asked only for keys already found in the record, since an absent one has no offset
    // to give.
    const auto placeOf = [&](CategoryKey key) { return Place{fields.nodes[key].offset(), category, -1}; };

    if (const std::optional<std::string_view> name = text(fields, kNameInMenu, at)) {
        // try_emplace leaves the first entry alone, so a third category of the same name is also
        // compared with the first.
        const auto [seen, fresh] = m_names.try_emplace(*name, Seen{fields.nodes[kNameInMenu].offset(), category, -1});
        if (!fresh) {
            add(placeOf(kNameInMenu), Severity::Warning, "duplicate-name",
                "the menu name " + quoted(std::string(*name)) + " is also the name of " + describe(seen->second));
        }
    }
    // A missing or non-text "file_in_device" leaves the category counted as bundled, so no
    // "archive" is asked of it.
    bool inPack = false;
    if (const std::optional<std::string_view> fileInDevice = text(fields, kFileInDevice, at)) {
        if (!isDecimalInteger(*fileInDevice)) {
            add(placeOf(kFileInDevice), Severity::Error, "bad-number",
                "\"file_in_device\" is " + quoted(std::string(*fileInDevice)) +
                    ", not a decimal integer (\"1\": the files ship with the app; any other: they come in a pack)");
        }
        // The text is compared, not the number: "01" is a decimal integer and yet counts as a
        // pack, as does a text that is no number.
        inPack = *fileInDevice != "1";
    }
    std::string archive;
    if (inPack) {
        if (const std::optional<std::string_view> name = text(fields, kArchive, at)) {
            archive = *name;
            if (archive.empty()) {
                add(placeOf(kArchive), Severity::Error, "empty-archive",
                    "a pack category whose \"archive\" names no pack");
            } else if (!packs::isPlainArchiveName(archive)) {
                add(placeOf(kArchive), Severity::Error, "unsafe-name",
                    "the pack " + quoted(archive) + " is not a plain file name, so the host never fetches it");
                // With the name cleared, the category's files are still recorded as in a pack, but
                // with no pack named.
                archive.clear();
            } else {
                m_content.archives.push_back({archive, placeOf(kArchive)});
            }
        }
    }
    // The image waits until the pack is known, because useFile records both with the file.
    if (const std::optional<std::string_view> image = text(fields, kImage, at)) {
        useFile(*image, false, inPack, archive, placeOf(kImage));
    }

    const PlistNode sounds = fields.nodes[kNameSounds];
    if (!sounds) {
        add(at, Severity::Error, "missing-key", "no \"name_sounds\"");
        return;
    }
    if (!sounds.isDictionary()) {
        add(placeOf(kNameSounds), Severity::Error, "wrong-type",
            std::string("\"name_sounds\" holds ") + kindName(sounds) + " where a dictionary is expected");
        return;
    }
    // The sounds are checked by the same key rules as the categories, with the category's index
    // kept in each place.
    const std::vector<PlistNode> records = indexedRecords(sounds, placeOf(kNameSounds), "sound");
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]) checkSound(records[i], category, int(i), inPack, archive);
    }
}

void CatalogueWalk::checkSound(const PlistNode& record, int category, int sound, bool inPack,
                               const std::string& archive) {
    const Place at{record.offset(), category, sound};
    if (!record.isDictionary()) {
        add(at, Severity::Error, "wrong-type",
            "sound " + indexText(sound) + " is " + kindName(record) + ", where a dictionary is expected");
        return;
    }
    const Fields fields(record, kSoundKeys);
    const auto placeOf = [&](SoundKey key) { return Place{fields.nodes[key].offset(), category, sound}; };
    // The results are dropped: these two fields only have to be present and text.
    text(fields, kAutor, at);
    text(fields, kText, at);
    if (const std::optional<std::string_view> picture = text(fields, kPicture, at)) {
        useFile(*picture, false, inPack, archive, placeOf(kPicture));
    }
    if (const std::optional<std::string_view> clip = text(fields, kSound, at)) {
        useFile(*clip, true, inPack, archive, placeOf(kSound));
    }
    const std::optional<std::string_view> id = text(fields, kIdSound, at);
    if (id) {
        // The first holder of an id stays in the map, so later repeats are all described against
        // it.
        const auto [seen, fresh] = m_ids.try_emplace(*id, Seen{fields.nodes[kIdSound].offset(), category, sound});
        if (!fresh) {
            add(placeOf(kIdSound), Severity::Error, "duplicate-id",
                "the id " + quoted(std::string(*id)) + " is also the id of " + describe(seen->second) +
                    ": unlocking one unlocks both");
        }
        if (id->find('#') != std::string_view::npos) {
            add(placeOf(kIdSound), Severity::Error, "id-separator",
                "the id " + quoted(std::string(*id)) +
                    " holds '#', which separates the ids in the list of unlocked sounds");
        }
    }
    if (const std::optional<std::string_view> coin = text(fields, kCoin, at)) {
        const std::string price(*coin);
        // The price is taken as strtol reads it, before its form is checked: "5x" counts as 5, so
        // with an empty id it gets this finding and the one for a bad number. A free sound may
        // have an empty id without this finding.
        if (id && id->empty() && std::strtol(price.c_str(), nullptr, 10) > 0) {
            add(placeOf(kIdSound), Severity::Error, "id-separator",
                "a priced sound with an empty id: the list of unlocked sounds holds an empty id before its first "
                "'#', so the sound reads as unlocked once any sound is");
        }
        if (!isDecimalInteger(price)) {
            add(placeOf(kCoin), Severity::Error, "bad-number",
                "\"coin\" is " + quoted(price) + ", not a decimal integer: the app reads it as " +
                    std::to_string(std::strtol(price.c_str(), nullptr, 10)));
        } else if (price[0] == '-' && price.find_first_not_of("-0") != std::string::npos) {
            // "-5" gets here, while "-0" and "-00" do not, since they hold nothing but minus signs
            // and zeros.
            add(placeOf(kCoin), Severity::Warning, "negative-price",
                "the price " + price + " is below 0, so the sound is free");
        }
    }
}

void CatalogueWalk::useFile(std::string_view written, bool isSound, bool inPack, const std::string& archive,
                            const Place& at) {
    const std::string name(written);
    // This test comes first because front() below needs at least one character.
    if (name.empty()) {
        add(at, Severity::Error, "missing-file", "the file name is empty");
        return;
    }
    if (name.front() == '/') {
        add(at, Severity::Error, "unsafe-name", "the file name " + quoted(name) + " is absolute");
        return;
    }
    if (!isContainedFileName(name)) {
        add(at, Severity::Error, "unsafe-name", "the file name " + quoted(name) + " climbs out with \"..\"");
        return;
    }
    std::string normalised = packs::normalisedName(name);
    // The name is judged by its first part: "a/b.png" gives "a". Without a slash, find returns
    // npos and substr takes the whole name. Normalising comes first, so that the part tested is
    // that of the name recorded.
    if (normalised.empty() || packs::isReservedTopName(normalised.substr(0, normalised.find('/')))) {
        add(at, Severity::Error, "unsafe-name",
            "the file name " + quoted(name) + " names one of the app's own files or folders");
        return;
    }
    // Only a name that passed each test above is recorded, in its normalised form and with the
    // place that names it.
    m_content.files.push_back({std::move(normalised), isSound, inPack, archive, at});
}

}  // namespace

// Places hold byte offsets; they become lines here, where the file's bytes are at hand.
Finding CatalogueFile::finding(const Place& place, Severity severity, std::string code, std::string message) {
    return {m_path,
            lineOf(place.offset),
            severity,
            std::move(code),
            indexText(place.category),
            indexText(place.sound),
            std::move(message)};
}

CatalogueContent checkCatalogue(const std::string& path, std::vector<Finding>& findings) {
    int error = 0;
    std::optional<std::string> bytes = engine::FileUtils::shared().readFile(path, &error);
    if (!bytes) {
        findings.push_back(
            {path, 0, Severity::Error, "unreadable", "", "", std::string("cannot be read: ") + std::strerror(error)});
        // The caller still gets a content with the path but no bytes, archives or files, so it has
        // to learn of the failure from the findings.
        return {{path, ""}, {}, {}};
    }
    return CatalogueWalk(path, std::move(*bytes), findings).run();
}

}  // namespace check
