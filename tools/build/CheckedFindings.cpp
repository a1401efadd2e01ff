/*
 * Leads the findings of a catalogue check back to the manifest lines they stem from. A finding
 * carries its category and sound as index texts; manifestLine looks these up in the list that
 * matches the finding's file, reaches the planned category or sound, and takes the line kept
 * there. A finding that cannot be led back keeps its own place. The results are then freed of
 * repeats and sorted.
 */
#include "tools/build/CheckedFindings.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/catalogue/Catalogue.h"
#include "tools/check/FindingOutput.h"

namespace build {

namespace {

using check::Finding;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The manifest line of what the finding is about; nothing when it is about no category of a
// catalogue the build wrote.
std::optional<size_t> manifestLine(const Finding& finding, const Catalogues& catalogues) {
    if (finding.category.empty()) return std::nullopt;
    // The slash is part of the test because "small.plist" also ends with "all.plist".
    const bool all = endsWith(finding.file, "/all.plist");
    if (!all && !endsWith(finding.file, "/download.plist")) return std::nullopt;
    const std::vector<const PlannedCategory*>& categories = all ? catalogues.all : catalogues.download;
    const std::optional<size_t> index = decimalIndex(finding.category, categories.size());
    if (!index) return std::nullopt;
    const PlannedCategory& category = *categories[*index];
    // the checker's messages about a file start with its name
    const auto names = [&](const std::string& name) { return finding.message.rfind(check::quoted(name), 0) == 0; };
    if (finding.sound.empty()) return names(category.image) ? category.manifest->image.line : category.manifest->line;
    const std::optional<size_t> sound = decimalIndex(finding.sound, category.sounds.size());
    if (!sound) return category.manifest->line;
    const PlannedSound& planned = category.sounds[*sound];
    if (names(planned.picture)) return planned.manifest->picture.line;
    if (names(planned.sound)) return planned.manifest->clip.line;
    return planned.manifest->line;
}

}  // namespace

std::vector<Finding> inManifest(const std::vector<Finding>& checked, const Manifest& manifest,
                                const Catalogues& catalogues) {
    std::vector<Finding> placed;
    std::unordered_set<std::string> seen;
    for (const Finding& finding : checked) {
        const std::optional<size_t> line = manifestLine(finding, catalogues);
        // Repeats are looked for after the move: until then the same fault differs by file, and
        // perhaps by index, between the two catalogues.
        Finding at = line ? manifest.finding(*line, finding.severity, finding.code, finding.message) : finding;
        if (seen.insert(check::findingLine(at)).second) placed.push_back(std::move(at));
    }
    // The sort is stable, so findings on one line keep the checker's order.
    std::stable_sort(placed.begin(), placed.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return placed;
}

}  // namespace build
