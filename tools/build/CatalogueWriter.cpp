/*
 * Turns planned categories into the property list text of a catalogue. One step picks which
 * categories go into which catalogue; another builds a dictionary for each category, with its
 * sounds nested inside, and hands the whole tree to the plist writer.
 */
#include "tools/build/CatalogueWriter.h"

#include "engine/io/PlistValue.h"
#include "engine/io/PlistWriter.h"

namespace build {

namespace {

using engine::PlistValue;

PlistValue soundRecord(const PlannedSound& sound) {
    PlistValue record = PlistValue::dictionary();
    record.set("autor", PlistValue::text(sound.manifest->autor.text));
    record.set("text", PlistValue::text(sound.manifest->text.text));
    record.set("picture", PlistValue::text(sound.picture));
    record.set("sound", PlistValue::text(sound.sound));
    record.set("id_sound", PlistValue::text(sound.id));
    // The price is a number in the manifest but goes out as text, like the other values of the
    // record.
    record.set("coin", PlistValue::text(std::to_string(sound.manifest->coin)));
    return record;
}

PlistValue categoryRecord(const PlannedCategory& category) {
    PlistValue record = PlistValue::dictionary();
    record.set("name_in_menu", PlistValue::text(category.manifest->nameInMenu.text));
    record.set("image", PlistValue::text(category.image));
    // "1" marks a bundled category and "0" a pack; an archive key follows only for a pack.
    record.set("file_in_device", PlistValue::text(category.archive.empty() ? "1" : "0"));
    if (!category.archive.empty()) record.set("archive", PlistValue::text(category.archive));
    PlistValue sounds = PlistValue::dictionary();
    // Sounds are keyed "0", "1" and so on in manifest order, so moving a sound changes its key but
    // not its id.
    for (size_t j = 0; j < category.sounds.size(); ++j) sounds.set(std::to_string(j), soundRecord(category.sounds[j]));
    record.set("name_sounds", std::move(sounds));
    return record;
}

}  // namespace

// The lists point into the plan, which has to outlive them and must not be resized meanwhile.
Catalogues cataloguesOf(const std::vector<PlannedCategory>& plan) {
    Catalogues catalogues;
    for (const PlannedCategory& category : plan) {
        if (category.archive.empty()) catalogues.all.push_back(&category);
        catalogues.download.push_back(&category);
    }
    return catalogues;
}

std::string catalogueText(const std::vector<const PlannedCategory*>& categories) {
    PlistValue root = PlistValue::dictionary();
    // Keys count positions in the list given, not in the plan: with a pack first and a bundled
    // category second, the latter is "0" in all but "1" in download.
    for (size_t i = 0; i < categories.size(); ++i) root.set(std::to_string(i), categoryRecord(*categories[i]));
    return engine::writePlist(root);
}

}  // namespace build
