#include "tools/build/Builder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include "engine/io/FileUtils.h"
#include "tools/build/BuildPlan.h"
#include "tools/build/BuildRecord.h"
#include "tools/build/CatalogueWriter.h"
#include "tools/build/CategoryMaker.h"
#include "tools/build/CheckedFindings.h"
#include "tools/build/Manifest.h"
#include "tools/check/Checker.h"

namespace build {

namespace {

namespace fs = std::filesystem;
using check::Finding;
using check::Severity;

// where a build makes what it makes before it moves it into OUT: hidden, and gone when it ends
constexpr const char* kWorkName = ".soundboard-build.work";
const char* const kCatalogues[] = {"all.plist", "download.plist"};

Finding outFinding(const std::string& out, std::string code, std::string message) {
    return {out, 0, Severity::Error, std::move(code), "", "", std::move(message)};
}

// OUT's record, once OUT is known to be the build's: new or empty (an empty record then), or made
// by a build before. Nothing, with a finding, when it holds files of anyone else's.
std::optional<BuildRecord> claimOut(const std::string& out, std::vector<Finding>& findings) {
    std::error_code error;
    if (!fs::exists(out, error)) {
        fs::create_directories(out, error);
        if (error) findings.push_back(outFinding(out, "unwritable", "cannot be made: " + error.message()));
        if (error) return std::nullopt;
        return BuildRecord{kBuildVersion, {}};
    }
    if (!fs::is_directory(out, error)) {
        findings.push_back(outFinding(out, "foreign-folder", "is not a folder"));
        return std::nullopt;
    }
    if (std::optional<std::string> text = engine::FileUtils::shared().readFile(out + kRecordName)) {
        // a record that does not read still marks the folder as the build's; it builds everything
        // again and removes nothing
        return parseRecord(*text).value_or(BuildRecord{"", {}});
    }
    if (fs::directory_iterator(out, error) != fs::directory_iterator() || error) {
        findings.push_back(outFinding(out, "foreign-folder",
                                      "holds files no build made (there is no " + std::string(kRecordName) +
                                          "): build into a new or empty folder"));
        return std::nullopt;
    }
    return BuildRecord{kBuildVersion, {}};
}

RecordedCategory recordOf(const PlannedCategory& category) {
    RecordedCategory record{category.manifest->folder.text, !category.archive.empty(), category.sectionHash, {}, {}};
    for (const PlannedFile& file : category.files) record.files.emplace_back(file.source, file.hash);
    std::sort(record.files.begin(), record.files.end());
    record.outputs = category.outputs;
    return record;
}

// Why a category is to be made again; "" when what OUT holds of it is what it would make.
std::string changeOf(const BuildRecord& record, const RecordedCategory* before, const RecordedCategory& now,
                     const std::string& out) {
    if (record.version != kBuildVersion) return "OUT has no record of this version";
    if (!before) return "new";
    if (before->pack != now.pack) return now.pack ? "now a pack" : "now bundled";
    if (before->section != now.section) return "its manifest section changed";
    for (const auto& [name, hash] : now.files) {
        const auto was = std::find_if(before->files.begin(), before->files.end(),
                                      [&name = name](const auto& file) { return file.first == name; });
        if (was == before->files.end()) return name + " is new";
        if (was->second != hash) return name + " changed";
    }
    if (before->files != now.files) return "it takes fewer files";
    for (const std::string& output : now.outputs) {
        std::error_code error;
        if (!fs::is_regular_file(out + output, error)) return output + " is missing";
    }
    return "";
}

check::CheckOptions checkOptions(const std::string& directory) {
    check::CheckOptions options;
    options.directory = directory;
    std::error_code error;
    if (fs::is_directory(directory + kPacksFolder, error)) options.packs = directory + kPacksFolder + "/";
    return options;
}

// The categories made in the work folder, checked there in a catalogue of their own before they
// go into OUT, so that an error leaves OUT as it was. The warnings are left to the check of OUT,
// so that each comes once.
bool checkMade(const std::string& work, const Manifest& manifest, const std::vector<PlannedCategory>& plan,
               const std::vector<bool>& built, std::vector<Finding>& findings) {
    // every category made in all.plist, the packs too, the one catalogue the check needs
    Catalogues made;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (built[i]) made.all.push_back(&plan[i]);
    }
    if (made.all.empty()) return true;
    const std::string catalogue = work + kCatalogues[0];
    if (!engine::FileUtils::shared().writeFileAtomically(catalogue, catalogueText(made.all))) {
        findings.push_back(outFinding(work, "unwritable", "cannot write " + catalogue));
        return false;
    }
    bool clean = true;
    for (const Finding& finding : inManifest(check::checkContent(checkOptions(work)), manifest, made)) {
        if (finding.severity != Severity::Error) continue;
        findings.push_back(finding);
        clean = false;
    }
    return clean;
}

// Writes the file only when its bytes change, so that an unchanged file keeps its time.
bool writeChanged(const std::string& path, const std::string& bytes) {
    const std::optional<std::string> now = engine::FileUtils::shared().readFile(path);
    return (now && *now == bytes) || engine::FileUtils::shared().writeFileAtomically(path, bytes);
}

// Moves the outputs made in the work folder into OUT, removes what the record made that the build
// no longer makes, and writes the catalogues and the record.
bool commit(const std::string& out, const std::string& work, const std::vector<PlannedCategory>& plan,
            const std::vector<bool>& built, const BuildRecord& before, BuildReport& report) {
    std::error_code error;
    BuildRecord record{kBuildVersion, {}};
    std::unordered_set<std::string> outputs;
    for (size_t i = 0; i < plan.size(); ++i) {
        record.categories.push_back(recordOf(plan[i]));
        for (const std::string& output : plan[i].outputs) {
            outputs.insert(output);
            if (!built[i]) continue;
            fs::create_directories(fs::path(out + output).parent_path(), error);
            if (!error) fs::rename(work + output, out + output, error);
            if (error) {
                report.findings.push_back(
                    outFinding(out, "unwritable", "cannot hold " + output + ": " + error.message()));
                return false;
            }
        }
    }
    for (const RecordedCategory& category : before.categories) {
        for (const std::string& output : category.outputs) {
            if (!outputs.count(output)) fs::remove(out + output, error);
        }
        const bool kept = std::any_of(plan.begin(), plan.end(), [&](const PlannedCategory& planned) {
            return planned.manifest->folder.text == category.folder;
        });
        if (!kept) report.categories.push_back({category.folder, CategoryOutcome::What::removed, ""});
    }
    // a packs folder left empty goes too; one that still holds anything stays
    fs::remove(out + kPacksFolder, error);
    const Catalogues catalogues = cataloguesOf(plan);
    for (const char* catalogue : kCatalogues) {
        const bool all = catalogue == kCatalogues[0];
        if (!writeChanged(out + catalogue, catalogueText(all ? catalogues.all : catalogues.download))) {
            report.findings.push_back(outFinding(out, "unwritable", std::string("cannot write ") + catalogue));
            return false;
        }
    }
    if (!writeChanged(out + kRecordName, recordText(record))) {
        report.findings.push_back(outFinding(out, "unwritable", std::string("cannot write ") + kRecordName));
        return false;
    }
    return true;
}

}  // namespace

bool buildContent(const std::string& source, const std::string& out, BuildReport& report) {
    const std::string src = engine::withTrailingSeparator(source);
    const std::string dst = engine::withTrailingSeparator(out);
    const std::optional<Manifest> manifest = readManifest(src + kManifestName, report.findings);
    if (!manifest) return false;
    const std::optional<std::vector<PlannedCategory>> plan = planBuild(*manifest, src, report.findings);
    if (!plan) return false;
    const std::optional<BuildRecord> before = claimOut(dst, report.findings);
    if (!before) return false;

    const std::string work = dst + kWorkName + "/";
    std::error_code error;
    fs::remove_all(work, error);
    fs::create_directories(work, error);
    if (error) {
        report.findings.push_back(outFinding(dst, "unwritable", "cannot make " + work + ": " + error.message()));
        return false;
    }
    std::vector<bool> built(plan->size(), false);
    bool made = true;
    for (size_t i = 0; i < plan->size(); ++i) {
        const PlannedCategory& category = (*plan)[i];
        const auto was = std::find_if(
            before->categories.begin(), before->categories.end(),
            [&](const RecordedCategory& recorded) { return recorded.folder == category.manifest->folder.text; });
        const std::string why =
            changeOf(*before, was == before->categories.end() ? nullptr : &*was, recordOf(category), dst);
        built[i] = !why.empty();
        report.categories.push_back({category.manifest->folder.text,
                                     built[i] ? CategoryOutcome::What::built : CategoryOutcome::What::unchanged, why});
        if (built[i]) made = makeCategory(*manifest, category, src, work, report.findings) && made;
    }
    made = made && checkMade(work, *manifest, *plan, built, report.findings);
    if (!made) {
        // nothing was built: what OUT holds is what it held
        fs::remove_all(work, error);
        report.categories.clear();
        return false;
    }
    // what a failed commit moved, the record it leaves does not know: the next build makes it again
    const bool committed = commit(dst, work, *plan, built, *before, report);
    fs::remove_all(work, error);
    if (!committed) return false;

    bool clean = true;
    for (const Finding& finding : inManifest(check::checkContent(checkOptions(dst)), *manifest, cataloguesOf(*plan))) {
        clean = clean && finding.severity != Severity::Error;
        report.findings.push_back(finding);
    }
    return clean;
}

}  // namespace build
