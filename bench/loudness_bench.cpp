// soundboard-check's loudness measuring as a content maker waits for it, two ways:
// 1. a 10-minute stereo clip (44.1 kHz; a 128 kbit/s MP3 and the same as a 16-bit WAV of about
//    100 MB) measured by `soundboard-check loudness`, and by `soundboard-check --loudness` over a
//    catalogue naming the MP3: their peak RSS, judged against 64 MB, since a clip is measured as it
//    is decoded and never held whole (loudgain's, on the MP3, beside it);
// 2. `soundboard-check --loudness` over the demo content and its packs (the whole check, every
//    clip measured and reported), and `soundboard-check loudness` over the same clips as loose
//    files, against loudgain at its best for measuring only (track gain, no tags written, quiet,
//    its plain table) over the same clips: the packs' clips are unpacked for it beforehand, as it
//    cannot read a pack. Each program is one run over all the files, in alternating rounds.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchApp.h"
#include "bench/support/ChildRun.h"
#include "bench/support/Timing.h"
#include "core/packs/PackReader.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr long kRate = 44100;
constexpr int kMinutes = 10;
constexpr double kRssLimitMb = 64.0;

// The program run to its end with its output thrown away.
bench::ChildRun runProgram(std::vector<std::string> command) {
    const bench::ChildRun run = bench::runChild(command);
    if (!run.succeeded) bench::fail((command[0] + " failed").c_str());
    return run;
}

void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The 10-minute clip, made a second at a time: a WAV of it and the MP3 LAME makes from the same
// samples (a tone whose level swells and falls, different on each side).
void writeLongClip(const std::string& wav, const std::string& mp3) {
    const uint32_t frames = kRate * 60 * kMinutes, dataBytes = frames * 4;
    std::string header = "RIFF";
    putLe(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    for (uint32_t value : {16u, 1u | (2u << 16), uint32_t(kRate), uint32_t(kRate * 4), 4u | (16u << 16)}) {
        putLe(header, value, 4);
    }
    header += "data";
    putLe(header, dataBytes, 4);
    std::FILE* wavFile = std::fopen(wav.c_str(), "wb");
    const std::string lame =
        "lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m s -b 128 - '" + mp3 + "'";
    std::FILE* encoder = popen(lame.c_str(), "w");
    if (!wavFile || !encoder) bench::fail("cannot write the long clip");
    std::fwrite(header.data(), 1, header.size(), wavFile);
    std::vector<int16_t> second(kRate * 2);
    for (uint32_t at = 0; at < frames; at += kRate) {
        for (uint32_t i = 0; i < kRate; ++i) {
            const double t = double(at + i) / kRate;
            const double level = 0.3 + 0.25 * std::sin(2 * M_PI * t / 37.0);
            const double value = level * std::sin(2 * M_PI * 440.0 * t);
            second[2 * i] = int16_t(std::lround(32767 * value));
            second[2 * i + 1] = int16_t(std::lround(32767 * value * 0.7));
        }
        std::fwrite(second.data(), sizeof(int16_t), second.size(), wavFile);
        std::fwrite(second.data(), sizeof(int16_t), second.size(), encoder);
    }
    std::fclose(wavFile);
    if (pclose(encoder) != 0) bench::fail("lame could not encode the long clip");
}

// A content folder whose catalogue names the clip `mp3` (copied in) and a picture for it.
std::string catalogueNaming(const std::string& folder, const std::string& mp3) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(mp3, folder + "/long.mp3");
    testsupport::writePng(folder + "/icon.png", 145, 145);
    testsupport::writeFile(folder + "/all.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>0</key><dict>"
                           "<key>name_in_menu</key><string>Long</string><key>image</key><string>icon.png</string>"
                           "<key>file_in_device</key><string>1</string><key>name_sounds</key><dict><key>0</key><dict>"
                           "<key>autor</key><string>a</string><key>text</key><string>t</string><key>picture</key>"
                           "<string>icon.png</string><key>sound</key><string>long.mp3</string><key>id_sound</key>"
                           "<string>1</string><key>coin</key><string>0</string></dict></dict></dict></dict></plist>\n");
    return folder;
}

// The demo content's clips and those of its packs, unpacked under `into`: what loudgain reads.
std::vector<std::string> demoClips(const std::string& into) {
    std::vector<std::string> clips;
    for (const auto& entry : std::filesystem::directory_iterator(SOUNDBOARD_CONTENT_DIR)) {
        if (entry.path().extension() == ".mp3") clips.push_back(entry.path().string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(SOUNDBOARD_PACK_ARCHIVES_DIR)) {
        if (entry.path().extension() != ".zip") continue;
        std::string why;
        const std::unique_ptr<packs::PackReader> pack = packs::PackReader::open(entry.path().string(), why);
        if (!pack) bench::fail(why.c_str());
        for (const packs::PackEntry& clip : pack->entries()) {
            if (clip.isDirectory || std::filesystem::path(clip.path).extension() != ".mp3") continue;
            std::string bytes;
            pack->read(
                clip, [&bytes](const char* chunk, size_t size) { return bytes.append(chunk, size), true; }, why);
            const std::string path =
                into + entry.path().stem().string() + "_" + std::filesystem::path(clip.path).filename().string();
            testsupport::writeFile(path, bytes);
            clips.push_back(path);
        }
    }
    return clips;
}

}  // namespace

int main() {
    testsupport::TempDir scratch;
    const std::string wav = scratch.file("ten-minutes.wav"), mp3 = scratch.file("ten-minutes.mp3");
    writeLongClip(wav, mp3);
    std::printf("== a %d-minute stereo clip, 44.1 kHz, measured by soundboard-check loudness\n", kMinutes);
    double worst = 0;
    for (const std::string& clip : {mp3, wav}) {
        const bench::ChildRun run = runProgram({SOUNDBOARD_CHECK_PROGRAM, "loudness", clip});
        worst = std::max(worst, run.peakRssMb);
        std::printf("  %-22s %7.1f MB file  peak RSS %6.1f MB  %8.1f ms\n",
                    std::filesystem::path(clip).filename().c_str(),
                    double(std::filesystem::file_size(clip)) / (1024.0 * 1024.0), run.peakRssMb, run.ms);
    }
    const std::string catalogue = catalogueNaming(scratch.file("catalogue"), mp3);
    const bench::ChildRun checked = runProgram({SOUNDBOARD_CHECK_PROGRAM, "--loudness", catalogue});
    worst = std::max(worst, checked.peakRssMb);
    std::printf("  %-22s check --loudness of a catalogue naming the MP3: peak RSS %6.1f MB  %8.1f ms\n", "",
                checked.peakRssMb, checked.ms);
    const std::string out = scratch.file("normalised");
    const bench::ChildRun normalised = runProgram({SOUNDBOARD_CHECK_PROGRAM, "--normalise", out, catalogue});
    worst = std::max(worst, normalised.peakRssMb);
    // a clip on target is only copied: say which, since only matching runs the limiter and encoder
    const bool reencoded = testsupport::readFile(out + "/long.mp3") != testsupport::readFile(mp3);
    std::printf("  %-22s check --normalise OUT of it (%s):  peak RSS %6.1f MB  %8.1f ms\n", "",
                reencoded ? "matched" : "copied", normalised.peakRssMb, normalised.ms);
    const bench::ChildRun reference = runProgram({"loudgain", "-q", "-s", "s", "-O", mp3});
    std::printf("  %-22s loudgain on the MP3:  peak RSS %6.1f MB  %8.1f ms\n", "", reference.peakRssMb, reference.ms);
    bench::printRatio("peak RSS / 64 MB", worst / kRssLimitMb, 1.0);

    std::filesystem::create_directories(scratch.file("clips"));
    const std::vector<std::string> clips = demoClips(scratch.file("clips/"));
    std::vector<std::string> loudgain{"loudgain", "-q", "-s", "s", "-O"};
    loudgain.insert(loudgain.end(), clips.begin(), clips.end());
    const std::vector<std::string> check{SOUNDBOARD_CHECK_PROGRAM, "--loudness", "--packs",
                                         SOUNDBOARD_PACK_ARCHIVES_DIR, SOUNDBOARD_CONTENT_DIR};
    std::vector<std::string> loose{SOUNDBOARD_CHECK_PROGRAM, "loudness"};
    loose.insert(loose.end(), clips.begin(), clips.end());
    const auto timed = [](const std::vector<std::string>& command) {
        return [command] { return bench::Sample{runProgram(command).ms}; };
    };
    const std::vector<bench::Series> series = bench::alternate(3, 3, {timed(check), timed(loose), timed(loudgain)});
    std::printf("reference: loudgain -q -s s -O (track gain only, no tags written) over the same %zu clips\n",
                clips.size());
    std::printf("== the demo content's %zu clips, its packs' among them, one run of each program\n", clips.size());
    const char* names[] = {"check --loudness", "loudness (loose files)", "loudgain at its best"};
    for (size_t i = 0; i < series.size(); ++i) {
        std::printf("  %-24s min %8.1f ms  median %8.1f ms\n", names[i], series[i].min(), series[i].median());
    }
    bench::printRatio("check --loudness / loudgain", series[0].median() / series[2].median(), 1.0);
    bench::printRatio("loudness (loose files) / loudgain", series[1].median() / series[2].median(), 1.0);
    return 0;
}
