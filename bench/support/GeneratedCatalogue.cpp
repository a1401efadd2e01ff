#include "bench/support/GeneratedCatalogue.h"

#include <iterator>
#include <random>

namespace {

const char* const kWords[] = {
    "кот",     "собака",  "весёлый", "громкий", "звук",   "песня",    "мяу",     "гав",    "смешной",
    "утро",    "вечер",   "поезд",   "дождь",   "гроза",  "барабан",  "гитара",  "смех",   "крик",
    "шёпот",   "машина",  "сигнал",  "будильник", "лес",  "птица",    "соловей", "ворона", "море",
    "волна",   "ветер",   "огонь",   "дверь",   "скрип",  "шаги",     "телефон", "звонок", "мультфильм",
    "герой",   "злодей",  "принцесса", "дракон", "рыцарь", "космос",  "ракета",  "взрыв",  "аплодисменты"};
const char* const kNames[] = {"Дядя Ваня", "Тётя Маша", "Сосед Пётр", "Бабушка Нина", "Дедушка Лёва",
                              "Котик Пушок", "Пёс Барбос", "Повар Олег", "Таксист Гоша", "Учитель Ирина"};

std::string sentence(std::mt19937& random, size_t words) {
    std::string result;
    for (size_t i = 0; i < words; ++i) {
        if (i) result += ' ';
        result += kWords[random() % std::size(kWords)];
    }
    return result + (random() % 3 == 0 ? "!" : ".");
}

}  // namespace

std::string generatedCatalogue(int categories, int sounds) {
    std::mt19937 random(42);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (int c = 0; c < categories; ++c) {
        const std::string category = std::to_string(c);
        out += "\t<key>" + category + "</key>\n\t<dict>\n";
        out += "\t\t<key>name_in_menu</key>\n\t\t<string>" + sentence(random, 2) + "</string>\n";
        out += "\t\t<key>image</key>\n\t\t<string>menu/category_" + category + ".png</string>\n";
        out += "\t\t<key>file_in_device</key>\n\t\t<string>" + std::string(c % 4 ? "1" : "0") + "</string>\n";
        out += "\t\t<key>archive</key>\n\t\t<string>pack_" + category + ".zip</string>\n";
        out += "\t\t<key>name_sounds</key>\n\t\t<dict>\n";
        for (int s = 0; s < sounds; ++s) {
            const std::string id = category + "_" + std::to_string(s);
            out += "\t\t\t<key>" + std::to_string(s) + "</key>\n\t\t\t<dict>\n";
            out += "\t\t\t\t<key>autor</key>\n\t\t\t\t<string>" + std::string(kNames[random() % std::size(kNames)]) + " &amp; " +
                   sentence(random, 1 + random() % 2) + "</string>\n";
            out += "\t\t\t\t<key>text</key>\n\t\t\t\t<string>" + sentence(random, 5 + random() % 7) + "</string>\n";
            out += "\t\t\t\t<key>picture</key>\n\t\t\t\t<string>pictures/" + id + ".png</string>\n";
            out += "\t\t\t\t<key>sound</key>\n\t\t\t\t<string>sounds/" + id + ".mp3</string>\n";
            out += "\t\t\t\t<key>id_sound</key>\n\t\t\t\t<string>" + id + "</string>\n";
            const std::string coin = std::to_string(s % 3 ? 0 : 5 * (1 + random() % 6));
            out += s % 2 ? "\t\t\t\t<key>coin</key>\n\t\t\t\t<integer>" + coin + "</integer>\n"
                         : "\t\t\t\t<key>coin</key>\n\t\t\t\t<string>" + coin + "</string>\n";
            out += "\t\t\t</dict>\n";
        }
        out += "\t\t</dict>\n\t</dict>\n";
    }
    return out + "</dict>\n</plist>\n";
}

