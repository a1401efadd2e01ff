/*
 * Turns a parsed manifest into a plan of what a build is to make, without writing anything to
 * disk. A single walk takes the categories in manifest order, checks each folder, then passes its
 * image and its sounds' pictures and clips through the same steps, which name, read and hash the
 * file. Tables of folders, ids and output names span the whole walk, so clashes between categories
 * are found too. A fault adds a finding and the walk goes on, so one run can report many, but a
 * single fault is enough to withhold the plan.
 */
#include "tools/build/BuildPlan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "core/catalogue/ContentHash.h"
#include "core/packs/PackNames.h"
#include "engine/io/FileUtils.h"
#include "tools/check/FindingOutput.h"

namespace build {

namespace {

using check::Finding;
using check::quoted;
using check::Severity;

bool hasControlCharacter(const std::string& name) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // and so count as below 0x20.
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Only the end of the name is lowered, so the suffix has to be given in lower case: "Owl.MP3"
// matches ".mp3".
bool endsWithLowered(const std::string& name, const std::string& suffix) {
    if (name.size() < suffix.size()) return false;
    std::string end = name.substr(name.size() - suffix.size());
    // Taking each character as unsigned char keeps std::tolower defined for bytes above 0x7F.
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return end == suffix;
}

// What is wrong with a category's folder name; nothing when it is a safe one.
std::optional<std::string> folderProblem(const std::string& folder) {
    // The empty name has to be ruled out first, as front() below needs at least one character.
    if (folder.empty()) return "no folder named";
    if (!packs::isPlainArchiveName(folder)) return "the folder " + quoted(folder) + " is not one name without '/'";
    if (folder.front() == '.') return "the folder " + quoted(folder) + " is hidden";
    if (hasControlCharacter(folder)) return "the folder " + quoted(folder) + " has a control character";
    if (folder == kPacksFolder) return "the folder " + quoted(folder) + " has the name of OUT's folder of packs";
    return std::nullopt;
}

struct Kind {
    const char* what;    // in messages
    const char* suffix;  // the only kind the app shares
    bool isSound;
};
const Kind kPicture{"picture", ".png", false};
const Kind kClip{"clip", ".mp3", true};

// The walk over the manifest's categories: their plan, and a finding for each fault.
class PlanWalk {
public:
    // The walk keeps references to all three arguments, so they have to outlive it.
    PlanWalk(const Manifest& manifest, const std::string& source, std::vector<Finding>& findings)
        : m_manifest(manifest), m_source(source), m_findings(findings) {}

    std::optional<std::vector<PlannedCategory>> run();

private:
    // Recording a fault doesn't stop the walk; the caller has to skip or return by itself. The
    // failed flag is never cleared, so one call makes run() return nothing.
    void error(size_t line, const char* code, std::string message) {
        m_findings.push_back(m_manifest.finding(line, Severity::Error, code, std::move(message)));
        m_failed = true;
    }
    // the output name of a file of the category, checked, found and hashed; "" when it is not safe
    std::string useFile(PlannedCategory& category, const Written& name, const Kind& kind);
    void planId(const ManifestCategory& category, const ManifestSound& sound, PlannedSound& planned);

    const Manifest& m_manifest;
    const std::string& m_source;
    std::vector<Finding>& m_findings;
    bool m_failed = false;
    std::unordered_map<std::string, size_t> m_folders;  // the line naming each
    // Filled across categories, since an id has to be unique in the whole manifest and not just in
    // its own category.
    std::unordered_map<std::string, size_t> m_ids;
    // each output name, by the folder and file it comes from
    std::unordered_map<std::string, std::pair<std::string, size_t>> m_outputs;
};

std::optional<std::vector<PlannedCategory>> PlanWalk::run() {
    std::vector<PlannedCategory> plan;
    for (const ManifestCategory& category : m_manifest.categories) {
        PlannedCategory planned;
        // The plan points into the manifest instead of copying it, here and for each sound, so the
        // manifest must stay alive and unmoved while the plan is used.
        planned.manifest = &category;
        const std::string& folder = category.folder.text;
        if (const std::optional<std::string> problem = folderProblem(folder)) {
            error(category.folder.line, "unsafe-name", *problem);
            continue;
        }
        // emplace leaves an entry that is already there untouched, so the message names the line
        // that used the folder first.
        if (const auto [seen, fresh] = m_folders.emplace(folder, category.folder.line); !fresh) {
            error(category.folder.line, "duplicate-folder",
                  "the folder " + quoted(folder) + " is also the folder of the category on line " +
                      std::to_string(seen->second));
            continue;
        }
        // stat follows symbolic links, so a link to a folder is accepted. The path is joined
        // without a separator because the source already ends with one.
        struct stat status {};
        if (::stat((m_source + folder).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            error(category.folder.line, "missing-file", "no folder " + quoted(folder) + " in " + m_source);
            continue;
        }
        if (category.pack) planned.archive = folder + ".zip";
        // Each useFile call may also append to planned.files, so the image and all the sounds have
        // to be done before the files are sorted and the outputs listed.
        planned.image = useFile(planned, category.image, kPicture);
        for (const ManifestSound& sound : category.sounds) {
            PlannedSound record;
            record.manifest = &sound;
            record.picture = useFile(planned, sound.picture, kPicture);
            record.sound = useFile(planned, sound.clip, kClip);
            planId(category, sound, record);
            planned.sounds.push_back(std::move(record));
        }
        // Sorting by output name makes the list independent of the order in which the manifest
        // names the files; a bundled category's outputs take over this order.
        std::sort(planned.files.begin(), planned.files.end(),
                  [](const PlannedFile& a, const PlannedFile& b) { return a.output < b.output; });
        // A bundled category puts its files loose in OUT, while a pack yields one output whatever
        // it holds: the folder "birds" gives just "packs/birds.zip".
        if (planned.archive.empty()) {
            for (const PlannedFile& file : planned.files) planned.outputs.push_back(file.output);
        } else {
            planned.outputs.push_back(std::string(kPacksFolder) + "/" + planned.archive);
        }
        // Hashes the section's raw text, so an edit there that touches no file still shows up as a
        // change when compared with the recorded hash.
        planned.sectionHash = contentHash(category.section.data(), category.section.size());
        plan.push_back(std::move(planned));
    }
    // Asks the manifest and not the plan, so a bundled category skipped above for a fault doesn't
    // bring this finding on as well.
    const bool bundles = std::any_of(m_manifest.categories.begin(), m_manifest.categories.end(),
                                     [](const ManifestCategory& category) { return !category.pack; });
    // The second test keeps front() valid; a manifest without categories gets no finding here.
    if (!bundles && !m_manifest.categories.empty()) {
        error(m_manifest.categories.front().line, "empty-catalogue",
              "every category is a pack: all.plist, what ships with the app, would hold none, and the menu shows "
              "none until the host has the remote catalogue");
    }
    if (m_failed) return std::nullopt;
    return plan;
}

// Checks run from the name alone to the disk, so a name that fails is never used to open a file.
// For "owl.png" in the folder "birds" the result is "birds_owl.png", and the file is added to the
// category unless it is there already.
std::string PlanWalk::useFile(PlannedCategory& category, const Written& name, const Kind& kind) {
    const std::string& folder = category.manifest->folder.text;
    const std::string& file = name.text;
    const size_t line = name.line;
    if (file.empty()) {
        error(line, "missing-file", std::string("no ") + kind.what + " named");
        return "";
    }
    // "." and ".." hold no separator, so they need tests of their own.
    if (file.find_first_of("/\\") != std::string::npos || file == "." || file == ".." || hasControlCharacter(file)) {
        error(line, "unsafe-name",
              std::string("the ") + kind.what + " " + quoted(file) + " is not the name of a file in the folder " +
                  quoted(folder));
        return "";
    }
    if (!endsWithLowered(file, kind.suffix)) {
        // the host shares a sound's clip and picture only when they are of these kinds
        error(line, "unsafe-name",
              std::string("the ") + kind.what + " " + quoted(file) + " is not a " + kind.suffix + " file");
        return "";
    }
    const std::string output = folder + "_" + file;
    std::string why;
    // The joined name is tested again, as it is the one that ends up in OUT or in the pack; on
    // refusal, why holds the reason for the message.
    if (!packs::containedPath(output, why)) {
        error(line, "unsafe-name", "the file " + quoted(output) + " it makes is " + why);
        return "";
    }
    // Joining with '_' can make two files meet: "a" with "b_c.png" and "a_b" with "c.png" both
    // give "a_b_c.png". The origin is stored with the name so that the same file named twice isn't
    // taken for a clash.
    const auto [made, fresh] = m_outputs.emplace(output, std::make_pair(folder + "/" + file, line));
    if (!fresh && made->second.first != folder + "/" + file) {
        error(line, "name-clash",
              "its file in the catalogue, " + quoted(output) + ", is also that of " + quoted(made->second.first) +
                  " (line " + std::to_string(made->second.second) + ")");
        return "";
    }
    // A picture shared by several sounds is read, hashed and listed once, and keeps the line that
    // named it first.
    const bool known = std::any_of(category.files.begin(), category.files.end(),
                                   [&](const PlannedFile& planned) { return planned.source == file; });
    if (known) return output;
    int failure = 0;
    // The whole file is read because its hash covers all the bytes. failure tells a file that
    // isn't there from one that can't be read.
    const std::optional<std::string> bytes =
        engine::FileUtils::shared().readFile(m_source + folder + "/" + file, &failure);
    if (!bytes) {
        error(
            line, "missing-file",
            std::string("the ") + kind.what + " " + quoted(file) +
                (failure == ENOENT || failure == ENOTDIR ? " is not in " + m_source + folder + "/"
                                                         : " cannot be read: " + std::string(std::strerror(failure))));
        return "";
    }
    category.files.push_back({file, output, kind.isSound, line, contentHash(bytes->data(), bytes->size())});
    return output;
}

// Uses the manifest's id when it has one, else makes one: the folder "birds" with the clip
// "Owl.MP3" gives "birds/Owl", with the case of the name kept. It runs even when the clip was
// refused, so faults of the id are reported in the same pass.
void PlanWalk::planId(const ManifestCategory& category, const ManifestSound& sound, PlannedSound& planned) {
    const bool given = sound.id.has_value();
    const std::string& clip = sound.clip.text;
    planned.id =
        given ? sound.id->text
              : category.folder.text + "/" +
                    (endsWithLowered(clip, kClip.suffix) ? clip.substr(0, clip.size() - std::strlen(kClip.suffix))
                                                         : clip);
    // A derived id has no line of its own, so its faults are put at the sound's line, and the hint
    // explains where the id came from.
    const size_t line = given ? sound.id->line : sound.line;
    const std::string hint = given ? "" : " (made of its folder and clip; give the sound an \"id\")";
    // Only an id given in the manifest can be empty, since a derived one holds at least the '/'.
    // An id refused here or by the next test doesn't enter m_ids, so it can't cause a duplicate
    // finding too.
    if (planned.id.empty()) {
        error(line, "id-separator",
              "an empty id: the list of unlocked sounds holds an empty id before its first '#', so the sound reads "
              "as unlocked once any sound is");
    } else if (planned.id.find('#') != std::string::npos) {
        // A derived id can get here as well, through its folder or clip name: "owl#2.mp3" in
        // "birds" makes "birds/owl#2".
        error(line, "id-separator",
              "the id " + quoted(planned.id) + hint + " holds '#', which separates the ids in the list of unlocked " +
                  "sounds");
    } else if (const auto [seen, fresh] = m_ids.emplace(planned.id, line); !fresh) {
        error(line, "duplicate-id",
              "the id " + quoted(planned.id) + hint + " is also the id of the sound on line " +
                  std::to_string(seen->second) + ": unlocking one unlocks both");
    }
}

}  // namespace

// Each call uses a fresh walk, so no names or ids carry over from one manifest to the next.
// Findings are appended to those the caller already has.
std::optional<std::vector<PlannedCategory>> planBuild(const Manifest& manifest, const std::string& source,
                                                      std::vector<Finding>& findings) {
    return PlanWalk(manifest, source, findings).run();
}

}  // namespace build
