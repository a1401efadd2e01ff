// The whole desktop host, headless, opening a category of three sounds whose pictures each declare
// 16,384 x 16,384 pixels (about 1 MB of deflated zero rows, 1 GiB each once decoded): its peak
// resident memory over the run, judged against 400 MB. The reference is the same launcher on the
// same catalogue and script with the shipped 145 x 145 pictures in their place, which it decodes
// and draws. The two alternate, run after run.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BenchApp.h"
#include "bench/support/ChildRun.h"
#include "bench/support/GeneratedCatalogue.h"
#include "bench/support/Timing.h"
#include "bench/support/ZeroPixelsPng.h"
#include "core/catalogue/Catalogue.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr uint32_t kDeclaredSide = 16384;
constexpr int kSounds = 3;
constexpr double kGoalMb = 400;
constexpr int kRounds = 5;
// the engine's line for a picture it refuses at its header
constexpr char kRefusal[] = " pixels, past the ";

// The player's first visit with category 0's pack arrived: the start page's enter button, the
// category's row by its name, then the frames that draw the list once its back arrow is up.
std::string script(const std::string& category) {
    std::string text = "setting set string download #0\nsend isLoad\nstep 2\n";
    text += "tap image enter_button_for_preview_page.png\nstep 2\n";
    text += "tap text \"" + category + "\"\n";
    return text + "await image arrow_menu_back.png 30\nstep 10\nquit\n";
}

// where a script that fails names its line
std::string lastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t start = text.find_last_of('\n', end) + 1;  // 0 when it is the only line
    return text.substr(start, end + 1 - start);
}

// A writable directory with the catalogue of one category of kSounds sounds and its pictures, and
// the script beside it.
class Player {
public:
    // With `picture` as each sound's picture, or the shipped ones when it is empty.
    explicit Player(const std::string& picture) {
        writeCatalogueImages(data(), SOUNDBOARD_CONTENT_DIR, 1, kSounds, 0);
        for (int s = 0; !picture.empty() && s < kSounds; ++s) {
            testsupport::writeFile(data() + soundPicture(0, s), picture);
        }
        testsupport::writeFile(data() + "download.plist", generatedCatalogue(1, kSounds));
        testsupport::writeFile(scriptFile(), script(categoryRecords(data()).at(0).nameInMenu));
    }

    // Runs the launcher on the script to its end: the host's peak RSS in MB (its logs kept to count
    // the pictures it refused).
    double run() const {
        const std::string log = logFile();
        std::vector<std::string> command{
            SOUNDBOARD_HOST_LAUNCHER, "--headless", "--data", data(), "--script", scriptFile()};
        // the launcher execs the JVM, so the host keeps the launcher's process
        const bench::ChildRun run = bench::runChild(command, log);
        if (!run.succeeded) {
            std::fprintf(stderr, "the host's last log line: %s\n", lastLine(testsupport::readFile(log)).c_str());
            bench::fail("the host did not run the script to its end");
        }
        return run.peakRssMb;
    }

    int refusedPictures() const {
        const std::string log = testsupport::readFile(logFile());
        int count = 0;
        for (size_t at = log.find(kRefusal); at != std::string::npos; at = log.find(kRefusal, at + 1)) ++count;
        return count;
    }

private:
    std::string data() const { return m_folder.file("data/"); }
    std::string scriptFile() const { return m_folder.file("list.script"); }
    std::string logFile() const { return m_folder.file("host.log"); }

    testsupport::TempDir m_folder;
};

// One run of `player`, checked to have refused `refused` pictures.
bench::TimedRun peakOf(const Player& player, int refused) {
    return [&player, refused] {
        const double peak = player.run();
        if (player.refusedPictures() != refused) bench::fail("the host did not refuse the pictures it was to");
        return bench::Sample{peak};
    };
}

double highest(const bench::Series& series) {
    double most = 0;
    for (const bench::Sample& sample : series.samples) most = std::max(most, sample[0]);
    return most;
}

void print(const char* title, const bench::Series& series) {
    std::printf("  peak RSS, %-16s: median %6.1f MB (min %.1f, max %.1f), %zu runs\n", title, series.median(),
                series.min(), highest(series), series.samples.size());
}

}  // namespace

int main() {
    const std::string huge = bench::zeroPixelsPng(kDeclaredSide, kDeclaredSide);
    const Player shipped(""), declaring(huge);
    const std::vector<bench::Series> series =
        bench::alternate(kRounds, 1, {peakOf(shipped, 0), peakOf(declaring, kSounds)});

    std::printf("launcher: %s\n", SOUNDBOARD_HOST_LAUNCHER);
    std::printf("reference: the same catalogue and script with the shipped 145 x 145 pictures, decoded and drawn\n");
    std::printf("== one category of %d sounds, each picture a %.2f MB PNG declaring %u x %u RGBA (%u MiB decoded)\n",
                kSounds, double(huge.size()) / (1024.0 * 1024.0), unsigned(kDeclaredSide), unsigned(kDeclaredSide),
                unsigned(uint64_t(kDeclaredSide) * kDeclaredSide * 4 >> 20));
    print("shipped pictures", series[0]);
    print("huge pictures", series[1]);
    std::printf("peak RSS, huge pictures / shipped pictures (medians): %.2f\n",
                series[1].median() / series[0].median());
    bench::printRatio("highest peak RSS with the huge pictures, in MB", highest(series[1]), kGoalMb);
    return 0;
}
