// The two passes over the category list at the end of loading: queueing the packs still to come,
// and drawing the menu row by row.
#include <unordered_set>

#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"

namespace {

// The index's text is made only when the record does not answer alone: a long menu has many rows.
bool isReady(const HelloWorld& scene, const CategoryRecord& record, int index,
             const std::unordered_set<std::string>& downloaded) {
    return record.fileInDevice == "1" || (!downloaded.empty() && downloaded.count(scene.to_string(index)) > 0);
}

}  // namespace

void HelloWorld::isLoad() {
    const std::vector<CategoryRecord>& categories = categoryRecords(writablePath);
    const std::unordered_set<std::string> downloaded(downloadedCategories.begin(), downloadedCategories.end());
    for (int i = 0; i < int(categories.size()); ++i) {
        const CategoryRecord& record = categories[size_t(i)];
        // a missing record, or a pack without an archive, has nothing to ask for
        if (!record.present || isReady(*this, record, i, downloaded) || record.archive.empty()) continue;
        engine::Node* entry = engine::Node::create();
        entry->setName(record.archive);
        entry->setTag(i);
        downloadQueue.emplace_back(entry);
        ++downloadCount;
    }
    downloadNext();
}

void HelloWorld::parsePlistMenu() {
    const std::vector<CategoryRecord>& categories = categoryRecords(writablePath);
    const std::unordered_set<std::string> downloaded(downloadedCategories.begin(), downloadedCategories.end());
    const int n = int(categories.size());
    for (int i = 0; i < n; ++i) {
        const CategoryRecord& record = categories[size_t(i)];
        if (record.present && isReady(*this, record, i, downloaded)) {
            drawMenu(record.nameInMenu, record.image, i, n + 1);
        } else if (record.present) {
            drawMenuLoad(i, n + 1);
        }
        if (i + 1 == n) drawMenuFinish(i, n);
    }
}
