// The two passes over the category list at the end of loading: queueing the packs still to come,
// and drawing the menu row by row.
#include <unordered_set>

#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"

namespace {

bool isReady(const engine::PlistNode& record, const std::string& index,
             const std::unordered_set<std::string>& downloaded) {
    return recordText(record, "file_in_device") == "1" || downloaded.count(index) > 0;
}

}  // namespace

void HelloWorld::isLoad() {
    const Catalogue catalogue = Catalogue::chooseCategories(writablePath);
    const std::vector<engine::PlistNode> categories = catalogue.categories();
    const std::unordered_set<std::string> downloaded(downloadedCategories.begin(), downloadedCategories.end());
    for (int i = 0; i < int(categories.size()); ++i) {
        const engine::PlistNode& record = categories[size_t(i)];
        // a missing record, or a pack without an archive, has nothing to ask for
        const std::string archive = recordText(record, "archive");
        if (!record || isReady(record, to_string(i), downloaded) || archive.empty()) continue;
        engine::Node* entry = engine::Node::create();
        entry->setName(archive);
        entry->setTag(i);
        downloadQueue.emplace_back(entry);
        ++downloadCount;
    }
    downloadNext();
}

void HelloWorld::parsePlistMenu() {
    const Catalogue catalogue = Catalogue::chooseCategories(writablePath);
    const std::vector<engine::PlistNode> categories = catalogue.categories();
    const std::unordered_set<std::string> downloaded(downloadedCategories.begin(), downloadedCategories.end());
    const int n = int(categories.size());
    for (int i = 0; i < n; ++i) {
        const engine::PlistNode& record = categories[size_t(i)];
        if (record && isReady(record, to_string(i), downloaded)) {
            drawMenu(recordText(record, "name_in_menu"), recordText(record, "image"), i, n + 1);
        } else if (record) {
            drawMenuLoad(i, n + 1);
        }
        if (i + 1 == n) drawMenuFinish(i, n);
    }
}
