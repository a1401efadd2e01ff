/*
 * Builds a property-list catalogue of any size as text, and puts in place the images its entries
 * name. One random generator runs through all the entries in index order, and every call starts it
 * from the same seed, so figures from different runs are taken on the same data. categoryImage and
 * soundPicture give the relative paths to both the text and the image writer, which keeps the two
 * in step.
 */
#include "bench/support/GeneratedCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <vector>

namespace {

// These words and the names below go into the XML unescaped, so an added one must not contain an
// ampersand or an angle bracket.
const char* const kWords[] = {
    "кот",   "собака", "весёлый",   "громкий",   "звук",   "песня",   "мяу",     "гав",    "смешной",
    "утро",  "вечер",  "поезд",     "дождь",     "гроза",  "барабан", "гитара",  "смех",   "крик",
    "шёпот", "машина", "сигнал",    "будильник", "лес",    "птица",   "соловей", "ворона", "море",
    "волна", "ветер",  "огонь",     "дверь",     "скрип",  "шаги",    "телефон", "звонок", "мультфильм",
    "герой", "злодей", "принцесса", "дракон",    "рыцарь", "космос",  "ракета",  "взрыв",  "аплодисменты"};
const char* const kNames[] = {"Дядя Ваня",   "Тётя Маша",  "Сосед Пётр", "Бабушка Нина", "Дедушка Лёва",
                              "Котик Пушок", "Пёс Барбос", "Повар Олег", "Таксист Гоша", "Учитель Ирина"};

// Joins the words with single spaces and ends about one sentence in three with an exclamation
// mark. Each call advances the shared generator, so an extra draw here changes every value after
// it.
std::string sentence(std::mt19937& random, size_t words) {
    std::string result;
    for (size_t i = 0; i < words; ++i) {
        if (i) result += ' ';
        result += kWords[random() % std::size(kWords)];
    }
    return result + (random() % 3 == 0 ? "!" : ".");
}

// One category's entry, from its key to the end of its dictionary.
std::string categoryEntry(std::mt19937& random, int c, int sounds) {
    const std::string category = std::to_string(c);
    std::string out = "\t<key>" + category + "</key>\n\t<dict>\n";
    out += "\t\t<key>name_in_menu</key>\n\t\t<string>" + sentence(random, 2) + "</string>\n";
    out += "\t\t<key>image</key>\n\t\t<string>" + categoryImage(c) + "</string>\n";
    // Categories 0, 4, 8 and so on get "0", the others "1".
    out += "\t\t<key>file_in_device</key>\n\t\t<string>" + std::string(c % 4 ? "1" : "0") + "</string>\n";
    out += "\t\t<key>archive</key>\n\t\t<string>pack_" + category + ".zip</string>\n";
    out += "\t\t<key>name_sounds</key>\n\t\t<dict>\n";
    for (int s = 0; s < sounds; ++s) {
        // Unique across the catalogue: sound 5 of category 2 is 2_5, in its id, its sound file and
        // its picture alike.
        const std::string id = category + "_" + std::to_string(s);
        out += "\t\t\t<key>" + std::to_string(s) + "</key>\n\t\t\t<dict>\n";
        out += "\t\t\t\t<key>autor</key>\n\t\t\t\t<string>" + std::string(kNames[random() % std::size(kNames)]) +
               " &amp; " + sentence(random, 1 + random() % 2) + "</string>\n";
        out += "\t\t\t\t<key>text</key>\n\t\t\t\t<string>" + sentence(random, 5 + random() % 7) + "</string>\n";
        out += "\t\t\t\t<key>picture</key>\n\t\t\t\t<string>" + soundPicture(c, s) + "</string>\n";
        out += "\t\t\t\t<key>sound</key>\n\t\t\t\t<string>sounds/" + id + ".mp3</string>\n";
        out += "\t\t\t\t<key>id_sound</key>\n\t\t\t\t<string>" + id + "</string>\n";
        // Every third sound has a price, a multiple of 5 from 5 to 30, and the rest cost 0. The
        // type below goes by odd and even instead, so both kinds of price occur in both types:
        // sound 3 is priced as an integer, sound 6 as a string.
        const std::string coin = std::to_string(s % 3 ? 0 : 5 * (1 + random() % 6));
        out += s % 2 ? "\t\t\t\t<key>coin</key>\n\t\t\t\t<integer>" + coin + "</integer>\n"
                     : "\t\t\t\t<key>coin</key>\n\t\t\t\t<string>" + coin + "</string>\n";
        out += "\t\t\t</dict>\n";
    }
    return out + "\t\t</dict>\n\t</dict>\n";
}

// Copies `from` to `to`, making the folders on the way.
void copyImage(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The entries' paths have subfolders that a fresh directory lacks. Overwriting lets a
    // catalogue be installed again over an earlier one; a missing source image throws.
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

std::string categoryImage(int category) { return "menu/category_" + std::to_string(category) + ".png"; }

std::string soundPicture(int category, int sound) {
    return "pictures/" + std::to_string(category) + "_" + std::to_string(sound) + ".png";
}

std::string generatedCatalogue(int categories, int sounds, CategoryOrder order) {
    std::mt19937 random(42);
    // each category's values are drawn in index order, so that they are the same in either order
    std::vector<std::string> entries;
    for (int c = 0; c < categories; ++c) entries.push_back(categoryEntry(random, c, sounds));
    if (order == CategoryOrder::FirstWrittenLast && categories > 1) {
        // Moves only the first entry to the end: 0, 1, 2 becomes 1, 2, 0, each keeping its own
        // key. A reader looking for category 0 then has to pass all the others. The check on the
        // count also keeps begin() + 1 within an empty list.
        std::rotate(entries.begin(), entries.begin() + 1, entries.end());
    }
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const std::string& entry : entries) out += entry;
    return out + "</dict>\n</plist>\n";
}

// Every category gets its menu image, but only `category` gets sound pictures, so the other
// categories' entries name pictures that are not written here.
void writeCatalogueImages(const std::string& directory, const std::string& resources, int categories, int sounds,
                          int category) {
    const std::filesystem::path root(directory), shipped(resources);
    for (int c = 0; c < categories; ++c) copyImage(shipped / "icon_memes.png", root / categoryImage(c));
    for (int s = 0; s < sounds; ++s) {
        // Ten shipped pictures are used in turn: sound 0 takes 01, sound 9 takes 10 and sound 10
        // takes 01 again. Each copy has its own path, so no two sounds share a picture file.
        const int shown = s % 10 + 1;  // memes_01.png to memes_10.png
        copyImage(shipped / ("memes_" + std::string(shown < 10 ? "0" : "") + std::to_string(shown) + ".png"),
                  root / soundPicture(category, s));
    }
}
