// Our property-list reader against pugixml's DOM parse of the same bytes: a generated catalogue of
// 100 categories of 100 sounds (about 4 MB, Cyrillic texts, some prices as <integer>), each parsed
// many times, in alternating rounds. Both times include copying the bytes (pugixml's load_buffer
// copies them too) and throwing the result away, as a catalogue pass does.

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/io/PlistDocument.h"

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

std::string catalogue() {
    std::mt19937 random(42);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (int c = 0; c < 100; ++c) {
        const std::string category = std::to_string(c);
        out += "\t<key>" + category + "</key>\n\t<dict>\n";
        out += "\t\t<key>name_in_menu</key>\n\t\t<string>" + sentence(random, 2) + "</string>\n";
        out += "\t\t<key>image</key>\n\t\t<string>menu/category_" + category + ".png</string>\n";
        out += "\t\t<key>file_in_device</key>\n\t\t<string>" + std::string(c % 4 ? "1" : "0") + "</string>\n";
        out += "\t\t<key>archive</key>\n\t\t<string>pack_" + category + ".zip</string>\n";
        out += "\t\t<key>name_sounds</key>\n\t\t<dict>\n";
        for (int s = 0; s < 100; ++s) {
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

struct Stats {
    double min;
    double median;
};

Stats statsOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    const std::string bytes = catalogue();

    // the two readers must agree that the catalogue is well formed before their times mean anything
    {
        pugi::xml_document document;
        const std::optional<engine::PlistDocument> ours = engine::PlistDocument::parse(bytes);
        if (!ours || ours->root().size() != 100 || !document.load_buffer(bytes.data(), bytes.size())) {
            std::fprintf(stderr, "the catalogue did not parse\n");
            return 1;
        }
    }

    // rounds of consecutive runs of each reader, as a benchmark library runs them: a reader's
    // allocations then find the heap as its own previous run left it, not as the other's did
    constexpr int kRounds = 6;
    constexpr int kRunsPerRound = 12;
    std::vector<double> oursTimes;
    std::vector<double> pugixmlTimes;
    size_t checksum = 0;  // keeps the work observable
    const auto timeRuns = [&](std::vector<double>& times, auto&& run) {
        for (int i = 0; i < kRunsPerRound + 1; ++i) {
            const auto start = Clock::now();
            run();
            const auto end = Clock::now();
            if (i > 0) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());  // the first warms up
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        timeRuns(oursTimes, [&] {
            const std::optional<engine::PlistDocument> document = engine::PlistDocument::parse(std::string(bytes));
            checksum += document ? document->root().size() : 0;
        });
        timeRuns(pugixmlTimes, [&] {
            pugi::xml_document document;
            checksum += document.load_buffer(bytes.data(), bytes.size()) ? 1 : 0;
        });
    }
    const int kIterations = kRounds * kRunsPerRound;

    const Stats ours = statsOf(oursTimes);
    const Stats pugixml = statsOf(pugixmlTimes);
    const double megabytes = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::printf("catalogue: %.2f MB, 100 categories x 100 sounds, %d iterations each (checksum %zu)\n", megabytes,
                kIterations, checksum);
    std::printf("%-28s min %7.3f ms  median %7.3f ms  (%6.0f MB/s)\n", "PlistDocument::parse", ours.min, ours.median,
                megabytes / (ours.median / 1000.0));
    std::printf("%-28s min %7.3f ms  median %7.3f ms  (%6.0f MB/s)\n", "pugixml load_buffer", pugixml.min,
                pugixml.median, megabytes / (pugixml.median / 1000.0));
    std::printf("min ratio: %.2f\n", ours.min / pugixml.min);
    std::printf("plist reader / pugixml DOM parse: %.2f\n", ours.median / pugixml.median);
    return 0;
}
