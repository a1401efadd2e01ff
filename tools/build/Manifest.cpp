/*
 * Reads a TOML manifest into the model and checks its shape on the way. readManifest loads the
 * bytes, has toml++ parse them and sends a ManifestWalk through the root's tables, which fills the
 * manifest and appends its findings to the caller's list. The walk carries on after a fault, so
 * one run can report several, and a single flag remembers whether any was an error. With that flag
 * set the half-filled manifest is dropped; warnings alone do not hold it back.
 */
#include "tools/build/Manifest.h"

#include <climits>
#include <cstring>
#include <initializer_list>
#include <sstream>

// read without exceptions: a fault is a finding, as everywhere in the tools
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include "engine/io/FileUtils.h"

namespace build {

namespace {

using check::Finding;
using check::Severity;

// The words carry their article so that they fit after "is" in the wrong-type messages.
const char* kindName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string: return "text";
        case toml::node_type::integer: return "an integer";
        case toml::node_type::floating_point: return "a number with a fraction";
        case toml::node_type::boolean: return "true or false";
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "an array";
        default: return "a date or time";
    }
}

// For a table written under a header this is the header's line, which is why it serves as the line
// of a category or sound.
size_t lineOf(const toml::node& node) { return node.source().begin.line; }

std::string listed(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* key : keys) out += (out.empty() ? "" : ", ") + std::string(key);
    return out;
}

// The walk over the parsed manifest: the model, and a finding for each fault.
class ManifestWalk {
public:
    // Both references are kept, so the manifest and the list must outlive the walk.
    ManifestWalk(Manifest& manifest, std::vector<Finding>& findings) : m_manifest(manifest), m_findings(findings) {}

    void readCategory(const toml::table& table);

    // An error sets m_failed for good; a warning leaves it as it was.
    void add(size_t line, Severity severity, const char* code, std::string message) {
        m_findings.push_back(m_manifest.finding(line, severity, code, std::move(message)));
        m_failed = m_failed || severity == Severity::Error;
    }
    void unknownKeys(const toml::table& table, const char* header, std::initializer_list<const char*> known);
    // the [[header]] tables under `key`; nothing when there are none or they are not tables
    const toml::array* tables(const toml::table& table, const char* key, const char* header);
    // a text under `key`: nothing, and a finding when it is required, when it is missing; nothing
    // and a finding when it is not text
    std::optional<Written> textOf(const toml::table& table, const char* key, const char* header, bool required);

    bool failed() const { return m_failed; }

private:
    void readSound(const toml::table& table, ManifestCategory& category);

    Manifest& m_manifest;
    std::vector<Finding>& m_findings;
    bool m_failed = false;
};

// An unknown key is an error because a misspelt optional key would otherwise pass unnoticed:
// "coins = 5" would leave the price at 0.
void ManifestWalk::unknownKeys(const toml::table& table, const char* header, std::initializer_list<const char*> known) {
    for (auto&& [key, value] : table) {
        bool isKnown = false;
        for (const char* name : known) isKnown = isKnown || key.str() == name;
        if (!isKnown) {
            add(key.source().begin.line, Severity::Error, "unknown-key",
                "unknown key \"" + std::string(key.str()) + "\" in " + header + " (its keys: " + listed(known) + ")");
        }
    }
}

const toml::array* ManifestWalk::tables(const toml::table& table, const char* key, const char* header) {
    const toml::node* node = table.get(key);
    if (!node) return nullptr;
    const toml::array* array = node->as_array();
    // Callers use as_table() on each element without testing it, which holds because an array with
    // any other kind of element is turned down here.
    if (!array || !array->is_array_of_tables()) {
        add(lineOf(*node), Severity::Error, "wrong-type",
            "\"" + std::string(key) + "\" is " + kindName(*node) + ", where [[" + header + "]] tables are expected");
        return nullptr;
    }
    return array;
}

std::optional<Written> ManifestWalk::textOf(const toml::table& table, const char* key, const char* header,
                                            bool required) {
    const toml::node* node = table.get(key);
    // A missing key has no line of its own, so the finding goes to the table that lacks it.
    if (!node) {
        if (required) {
            add(lineOf(table), Severity::Error, "missing-key",
                "no \"" + std::string(key) + "\" in this [[" + header + "]]");
        }
        return std::nullopt;
    }
    if (node->is_string()) return Written{node->as_string()->get(), lineOf(*node)};
    add(lineOf(*node), Severity::Error, "wrong-type",
        "\"" + std::string(key) + "\" is " + kindName(*node) + ", where text is expected");
    return std::nullopt;
}

void ManifestWalk::readCategory(const toml::table& table) {
    ManifestCategory category;
    category.line = lineOf(table);
    unknownKeys(table, "a [[category]]", {"folder", "name_in_menu", "image", "pack", "sound"});
    const char* header = "category";
    category.folder = textOf(table, "folder", header, true).value_or(Written{});
    category.nameInMenu = textOf(table, "name_in_menu", header, true).value_or(Written{});
    category.image = textOf(table, "image", header, true).value_or(Written{});
    if (const toml::node* pack = table.get("pack")) {
        if (pack->is_boolean()) {
            category.pack = pack->value_or(false);
        } else {
            add(lineOf(*pack), Severity::Error, "wrong-type",
                std::string("\"pack\" is ") + kindName(*pack) + ", where true or false is expected");
        }
    }
    if (const toml::array* sounds = tables(table, "sound", "category.sound")) {
        for (const toml::node& sound : *sounds) readSound(*sound.as_table(), category);
    }
    // The key is looked up again because a "sound" of the wrong type also leaves the list empty,
    // and tables() has already reported that one.
    if (category.sounds.empty() && !table.get("sound")) {
        add(category.line, Severity::Warning, "no-sounds",
            "a category without a [[category.sound]]: tapping its row opens nothing");
    }
    // The table is written out with its nested sounds, so a changed value in any of them changes
    // this text too.
    std::ostringstream section;
    section << toml::toml_formatter(table);
    category.section = section.str();
    m_manifest.categories.push_back(std::move(category));
}

void ManifestWalk::readSound(const toml::table& table, ManifestCategory& category) {
    ManifestSound sound;
    sound.line = lineOf(table);
    unknownKeys(table, "a [[category.sound]]", {"text", "autor", "coin", "picture", "clip", "id"});
    const char* header = "category.sound";
    sound.text = textOf(table, "text", header, true).value_or(Written{});
    sound.autor = textOf(table, "autor", header, true).value_or(Written{});
    sound.picture = textOf(table, "picture", header, true).value_or(Written{});
    sound.clip = textOf(table, "clip", header, true).value_or(Written{});
    // An absent id stays nothing, with no finding, which keeps it apart from an id given as "".
    sound.id = textOf(table, "id", header, false);
    if (const toml::node* coin = table.get("coin")) {
        // The type is tested first because value() converts: it would also take a whole
        // floating-point number such as 5.0 as 5.
        const std::optional<int64_t> price = coin->is_integer() ? coin->value<int64_t>() : std::nullopt;
        if (!price) {
            add(lineOf(*coin), Severity::Error, "wrong-type",
                std::string("\"coin\" is ") + kindName(*coin) + ", where an integer is expected");
        } else if (*price < INT_MIN || *price > INT_MAX) {
            // the app reads the price as a 32-bit integer
            add(lineOf(*coin), Severity::Error, "bad-number",
                "the price " + std::to_string(*price) + " is past what the app reads (" + std::to_string(INT_MIN) +
                    " to " + std::to_string(INT_MAX) + ")");
        } else {
            // The cast loses nothing, as the range was tested above: 3000000000 is past 2147483647
            // and has been refused there.
            sound.coin = int(*price);
            if (sound.coin < 0) {
                add(lineOf(*coin), Severity::Warning, "negative-price",
                    "the price " + std::to_string(sound.coin) + " is below 0, so the sound is free");
            }
        }
    }
    category.sounds.push_back(std::move(sound));
}

}  // namespace

std::optional<Manifest> readManifest(const std::string& path, std::vector<Finding>& findings) {
    // The path is set before anything else because manifest.finding puts it into each finding,
    // even when the file cannot be read.
    Manifest manifest{path, {}};
    int error = 0;
    const std::optional<std::string> bytes = engine::FileUtils::shared().readFile(path, &error);
    if (!bytes) {
        findings.push_back(
            manifest.finding(0, Severity::Error, "unreadable", std::string("cannot be read: ") + std::strerror(error)));
        return std::nullopt;
    }
    toml::parse_result parsed = toml::parse(std::string_view(*bytes), std::string_view(path));
    if (!parsed) {
        findings.push_back(manifest.finding(parsed.error().source().begin.line, Severity::Error, "unreadable",
                                            "not TOML: " + std::string(parsed.error().description())));
        return std::nullopt;
    }
    // The table may be taken only now that parsed has tested true; it belongs to parsed, which
    // therefore has to live until the walk is over.
    const toml::table& root = parsed.table();
    ManifestWalk walk(manifest, findings);
    walk.unknownKeys(root, "the manifest", {"category"});
    const toml::array* categories = walk.tables(root, "category", "category");
    // There are three cases: tables to read, a "category" of the wrong type that tables() has
    // reported, and no key at all, which is reported below.
    if (categories) {
        for (const toml::node& category : *categories) walk.readCategory(*category.as_table());
    } else if (!root.get("category")) {
        walk.add(0, Severity::Error, "missing-key", "no [[category]]: the catalogue would have no category");
    }
    if (walk.failed()) return std::nullopt;
    return manifest;
}

}  // namespace build
