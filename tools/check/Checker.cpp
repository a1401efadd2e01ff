#include "tools/check/Checker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_set>

#include "engine/io/FileUtils.h"
#include "tools/check/CatalogueCheck.h"
#include "tools/check/FindingOutput.h"

namespace check {

namespace {

const char* const kCatalogues[] = {"all.plist", "download.plist"};

bool isDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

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

// The files of a check found so far, each once.
class Named {
public:
    explicit Named(std::vector<NamedFile>& named) : m_named(named) {}
    void add(const FileSource& source, bool isSound, const CategoryRef& category) {
        const auto [seen, fresh] =
            m_seen.emplace(std::make_tuple(source.origin, source.archive, source.name, isSound), m_named.size());
        if (fresh) m_named.push_back({source, isSound, {}});
        std::vector<CategoryRef>& categories = m_named[seen->second].categories;
        const bool known = std::any_of(categories.begin(), categories.end(), [&](const CategoryRef& ref) {
            return ref.catalogue == category.catalogue && ref.index == category.index;
        });
        if (!known && category.index >= 0) categories.push_back(category);
    }

private:
    std::vector<NamedFile>& m_named;
    // each file's place in m_named
    std::map<std::tuple<FileOrigin, std::string, std::string, bool>, size_t> m_seen;
};

// Where the app finds a named file, as it looks for it: the content folder, its own resources, then
// the category's pack. Nothing when it finds none, and then `missing` says so, or is "" when there
// is nowhere to look (no packs folder, or a missing or refused pack, which is reported as such).
std::optional<FileSource> whereFound(const FileUse& use, ContentFiles& files, std::string& missing) {
    const bool appKnown = !files.appFiles().empty();
    if (files.directoryFiles().count(use.name)) return FileSource{FileOrigin::content, "", use.name};
    if (files.appFiles().count(use.name)) return FileSource{FileOrigin::appResources, "", use.name};
    if (!use.inPack) {
        missing = quoted(use.name) + (appKnown ? " is neither in the content folder nor among the app's own files"
                                               : " is not in the content folder");
        return std::nullopt;
    }
    if (use.archive.empty() || !files.hasPacks()) return std::nullopt;
    const Pack* pack = files.pack(use.archive);
    if (!pack->found || !pack->refusals.empty()) return std::nullopt;
    if (pack->files.count(use.name)) return FileSource{FileOrigin::pack, use.archive, use.name};
    missing = quoted(use.name) + " is neither in the content folder" +
              (appKnown ? ", nor among the app's own files," : "") + " nor in the pack " + quoted(use.archive);
    return std::nullopt;
}

// Each distinct clip the catalogues name, decoded on the check's threads before its files are
// checked one by one.
void decodeClips(const std::vector<CatalogueContent>& contents, ContentFiles& files, unsigned jobs) {
    std::vector<FileSource> clips;
    for (const CatalogueContent& content : contents) {
        for (const FileUse& use : content.files) {
            std::string missing;
            const std::optional<FileSource> source = use.isSound ? whereFound(use, files, missing) : std::nullopt;
            if (source) clips.push_back(*source);
        }
    }
    files.decodeClips(clips, jobs);
}

// Where each named file is, and what is wrong with it.
void checkFiles(CatalogueContent& content, const std::string& catalogue, ContentFiles& files, Named& named,
                std::vector<Finding>& findings) {
    for (const FileUse& use : content.files) {
        std::string missing;
        const std::optional<FileSource> source = whereFound(use, files, missing);
        if (!source) {
            if (!missing.empty()) {
                findings.push_back(content.file.finding(use.place, Severity::Error, "missing-file", missing));
            }
            continue;
        }
        const std::vector<Problem>* problems = source->origin == FileOrigin::pack
                                                   ? &files.packFileProblems(source->archive, source->name, use.isSound)
                                                   : &files.rootFileProblems(source->origin, source->name, use.isSound);
        named.add(*source, use.isSound, {catalogue, use.place.category});
        for (const Problem& problem : *problems) {
            findings.push_back(content.file.finding(use.place, problem.severity, problem.code,
                                                    quoted(use.name) + ": " + problem.message));
        }
    }
}

// The part of the content folder's names that is a packs folder's, "" when none is inside it:
// DIR/packs/ always, as that is where packs go, and a packs folder given that lies in DIR.
std::vector<std::string> packsPrefixes(const std::string& directory, const std::optional<std::string>& packsFolder) {
    std::vector<std::string> prefixes{std::string(kPacksBeside) + "/"};
    if (!packsFolder) return prefixes;
    std::error_code rootError, packsError;
    const std::filesystem::path root = std::filesystem::weakly_canonical(directory, rootError);
    const std::filesystem::path packs = std::filesystem::weakly_canonical(*packsFolder, packsError);
    if (rootError || packsError) return prefixes;
    const std::string inside = packs.lexically_relative(root).generic_string();
    if (!inside.empty() && inside != "." && inside.rfind("..", 0) != 0) prefixes.push_back(inside + "/");
    return prefixes;
}

}  // namespace

size_t CheckReport::packsChecked() const {
    return size_t(std::count_if(packs.begin(), packs.end(), [](const PackUse& use) { return use.found; }));
}

CheckReport checkContentReport(const CheckOptions& options) {
    const std::string directory = engine::withTrailingSeparator(options.directory);
    CheckReport report;
    if (options.packs) {
        report.packsFolder = engine::withTrailingSeparator(*options.packs);
    } else if (isDirectory(directory + kPacksBeside)) {
        report.packsFolder = directory + kPacksBeside + "/";
        report.packsBeside = true;
    }
    SourcedClipHook onClip;
    if (options.onClip) {
        onClip = [&options](const FileSource& source, const Mp3Clip& clip, std::vector<Problem>& problems) {
            options.onClip(source.name, clip, problems);
        };
    }
    const std::string appResources = options.appResources.value_or("");
    ContentFiles files(directory, report.packsFolder, appResources, std::move(onClip), options.onMeasuredClip);
    report.appResourcesProblem = files.appResourcesProblem();
    if (!appResources.empty() && report.appResourcesProblem.empty()) {
        report.appResources = engine::withTrailingSeparator(appResources);
    }

    std::vector<Finding>& findings = report.findings;
    Named named(report.namedFiles);
    std::unordered_set<std::string> names(std::begin(kCatalogues), std::end(kCatalogues));
    std::vector<CatalogueContent> contents;
    for (const char* catalogue : kCatalogues) {
        const bool required = catalogue == kCatalogues[0];
        if (!required && !files.directoryFiles().count(catalogue)) continue;
        report.catalogues.push_back(catalogue);
        contents.push_back(checkCatalogue(directory + catalogue, findings));
        CatalogueContent& content = contents.back();
        checkArchives(content, files, findings);
        for (const FileUse& use : content.files) names.insert(use.name);
        for (const ArchiveUse& use : content.archives) {
            const bool fresh = std::none_of(report.packs.begin(), report.packs.end(),
                                            [&](const PackUse& seen) { return seen.archive == use.name; });
            if (!fresh) continue;
            const Pack* pack = files.pack(use.name);
            if (!pack) {
                report.packs.push_back({use.name, "", false, false});
            } else {
                report.packs.push_back(
                    {use.name, *report.packsFolder + use.name, pack->found, !pack->refusals.empty()});
            }
        }
    }
    // findings are ordered by file and line at the end, so each catalogue's files may come after all were read
    decodeClips(contents, files, options.jobs);
    for (size_t i = 0; i < contents.size(); ++i) checkFiles(contents[i], report.catalogues[i], files, named, findings);
    const std::vector<std::string> packsParts = packsPrefixes(directory, report.packsFolder);
    for (const std::string& file : files.directoryFiles()) {
        const bool ofPacks = std::any_of(packsParts.begin(), packsParts.end(),
                                         [&](const std::string& prefix) { return file.rfind(prefix, 0) == 0; });
        // a hidden file is a tool's or the system's (a build's record, a folder's view settings), not content
        const bool hidden = file.front() == '.' || file.find("/.") != std::string::npos;
        if (!names.count(file) && !files.appFiles().count(file) && !ofPacks && !hidden) {
            findings.push_back({directory + file, 0, Severity::Warning, "unused-file", "", "",
                                "no entry of the catalogues names this file"});
        }
    }
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return report;
}

std::vector<Finding> checkContent(const CheckOptions& options) { return checkContentReport(options).findings; }

std::string defaultAppResources() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            (program.parent_path() / SOUNDBOARD_INSTALLED_APP_RESOURCES).lexically_normal();
        if (isDirectory(installed.string())) return installed.string();
    }
    return SOUNDBOARD_BUILT_APP_RESOURCES;
}

}  // namespace check
