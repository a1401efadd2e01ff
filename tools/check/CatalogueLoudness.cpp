/*
 * Keeps the loudness readings of clips as a check decodes them and turns them into report lines
 * afterwards. Readings are filed under origin, pack and name, and the report looks each named file
 * up by that same key, so the measuring has to be over before lines are asked for. Collections are
 * worked out from the stored block energies, not from the clips' finished figures.
 */
#include "tools/check/CatalogueLoudness.h"

#include <algorithm>

#include "engine/io/FileUtils.h"
#include "tools/check/LoudnessReport.h"

namespace check {

const Loudness& CatalogueLoudness::measure(const FileSource& source, const LoudnessMeter& meter) {
    // An entry already there is left alone, so a clip handed over again keeps its first reading
    // and the meter is not read. The reference returned stays good as more clips arrive, since a
    // map does not move its entries.
    const auto [at, fresh] = m_measured.try_emplace(Key{source.origin, source.archive, source.name});
    if (fresh) at->second = {meter.reading(), meter.blockEnergies()};
    return at->second.loudness;
}

std::vector<std::string> CatalogueLoudness::lines(const CheckReport& report, const std::string& directory,
                                                  bool json) const {
    std::vector<std::string> lines;
    if (!json) lines.push_back("loudness: " + describeTarget(m_target));
    const std::string content = engine::withTrailingSeparator(directory);
    for (const NamedFile& file : report.namedFiles) {
        const auto measured = m_measured.find(Key{file.source.origin, file.source.archive, file.source.name});
        // Pictures are named files too, and a clip that was never measured has no entry; both are
        // passed over without a line.
        if (!file.isSound || measured == m_measured.end()) continue;
        const FileSource& source = file.source;
        // A clip in a pack reads as the pack's path, a colon and the entry: with the folder
        // "packs/", "a.zip" and "b.mp3" give "packs/a.zip:b.mp3".
        const std::string where = source.origin == FileOrigin::content ? content + source.name
                                  : source.origin == FileOrigin::appResources
                                      ? report.appResources + source.name
                                      : report.packsFolder.value_or("") + source.archive + ":" + source.name;
        lines.push_back(json ? loudnessJson(where, measured->second.loudness, m_target)
                             : "loudness: " + loudnessLine(where, measured->second.loudness, m_target));
    }
    const std::vector<std::string> collections = collectionLines(report, json);
    lines.insert(lines.end(), collections.begin(), collections.end());
    return lines;
}

std::vector<std::string> CatalogueLoudness::collectionLines(const CheckReport& report, bool json) const {
    if (m_collection == LoudnessCollection::none) return {};
    // by name, in the order first met
    std::vector<std::pair<std::string, std::vector<const Measured*>>> groups;
    // A search through a vector, not a map, because a map would sort the groups by name.
    const auto join = [&groups](const std::string& name, const Measured* measured) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& seen) { return seen.first == name; });
        if (group == groups.end()) group = groups.insert(groups.end(), {name, {}});
        group->second.push_back(measured);
    };
    for (const NamedFile& file : report.namedFiles) {
        const auto measured = m_measured.find(Key{file.source.origin, file.source.archive, file.source.name});
        if (!file.isSound || measured == m_measured.end()) continue;
        if (m_collection == LoudnessCollection::perPack) {
            join(file.source.archive.empty() ? "(in no pack)" : file.source.archive, &measured->second);
        } else {
            // A clip two categories share counts in both, and one without a category joins no
            // group.
            for (const CategoryRef& category : file.categories) {
                join(category.catalogue + " " + std::to_string(category.index), &measured->second);
            }
        }
    }
    std::vector<std::string> lines;
    for (const auto& [name, clips] : groups) {
        CollectionLoudness collection{m_collection == LoudnessCollection::perPack ? "pack" : "category", name,
                                      clips.size()};
        std::vector<const std::vector<double>*> blocks;
        for (const Measured* clip : clips) {
            blocks.push_back(&clip->blocks);
            // Peaks of separate clips do not add up, so the highest one stands for the collection.
            collection.truePeakDbtp = std::max(collection.truePeakDbtp, clip->loudness.truePeakDbtp);
        }
        // Gated over the blocks of all its clips together, so a long clip weighs more than a short
        // one, which a mean of the clips' figures would lose.
        collection.integratedLufs = gatedLoudness(blocks);
        lines.push_back(json ? collectionJson(collection, m_target)
                             : "loudness: " + collectionLine(collection, m_target));
    }
    return lines;
}

}  // namespace check
