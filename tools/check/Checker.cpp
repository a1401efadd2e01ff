#include "tools/check/Checker.h"

#include <algorithm>
#include <unordered_set>

#include "engine/io/FileUtils.h"
#include "tools/check/CatalogueCheck.h"
#include "tools/check/FindingOutput.h"

namespace check {

namespace {

const char* const kCatalogues[] = {"all.plist", "download.plist"};

// The packs the catalogues name, checked against the host's rules once each and reported at
// every place that names them.
void checkArchives(CatalogueContent& content, ContentFiles& files, std::vector<Finding>& findings) {
    for (const ArchiveUse& use : content.archives) {
        const Pack* pack = files.pack(use.name);
        if (!pack) return;  // no packs folder
        if (!pack->found) {
            findings.push_back(content.file.finding(use.place, Severity::Error, "missing-pack",
                                                    "the pack " + quoted(use.name) + " is not in the packs folder"));
        }
        for (const packs::PackRefusal& refusal : pack->refusals) {
            const std::string what = refusal.entry.empty() ? "" : " for its entry " + quoted(refusal.entry);
            findings.push_back(
                content.file.finding(use.place, Severity::Error, "pack-entry",
                                     "the host refuses the pack " + quoted(use.name) + what + ": " + refusal.reason));
        }
    }
}

// Where each named file is, and what is wrong with it.
void checkFiles(CatalogueContent& content, ContentFiles& files, std::vector<Finding>& findings) {
    for (const FileUse& use : content.files) {
        const std::vector<Problem>* problems = nullptr;
        if (files.directoryFiles().count(use.name)) {
            problems = &files.directoryFileProblems(use.name, use.isSound);
        } else if (!use.inPack) {
            findings.push_back(content.file.finding(use.place, Severity::Error, "missing-file",
                                                    quoted(use.name) + " is not in the content folder"));
        } else if (!use.archive.empty() && files.hasPacks()) {
            const Pack* pack = files.pack(use.archive);
            // a missing or refused pack is reported as such; its files are not looked for
            if (!pack->found || !pack->refusals.empty()) continue;
            if (pack->files.count(use.name)) {
                problems = &files.packFileProblems(use.archive, use.name, use.isSound);
            } else {
                findings.push_back(content.file.finding(use.place, Severity::Error, "missing-file",
                                                        quoted(use.name) + " is neither in the content folder nor in " +
                                                            "the pack " + quoted(use.archive)));
            }
        }
        if (!problems) continue;
        for (const Problem& problem : *problems) {
            findings.push_back(content.file.finding(use.place, problem.severity, problem.code,
                                                    quoted(use.name) + ": " + problem.message));
        }
    }
}

}  // namespace

std::vector<Finding> checkContent(const CheckOptions& options) {
    const std::string directory = engine::withTrailingSeparator(options.directory);
    std::vector<Finding> findings;
    ContentFiles files(directory, options.packs, options.onClip);
    std::unordered_set<std::string> named(std::begin(kCatalogues), std::end(kCatalogues));
    for (const char* catalogue : kCatalogues) {
        const bool required = catalogue == kCatalogues[0];
        if (!required && !files.directoryFiles().count(catalogue)) continue;
        CatalogueContent content = checkCatalogue(directory + catalogue, findings);
        checkArchives(content, files, findings);
        checkFiles(content, files, findings);
        for (const FileUse& use : content.files) named.insert(use.name);
    }
    for (const std::string& file : files.directoryFiles()) {
        if (!named.count(file)) {
            findings.push_back({directory + file, 0, Severity::Warning, "unused-file", "", "",
                                "no entry of the catalogues names this file"});
        }
    }
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return findings;
}

}  // namespace check
