// The two passes over the category list at the end of loading: queueing the packs still to come,
// and drawing the menu row by row.
#include <algorithm>

#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"

namespace {

bool contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

bool isReady(const engine::PlistNode& record, const std::string& index, const std::vector<std::string>& downloaded) {
    return recordText(record, "file_in_device") == "1" || contains(downloaded, index);
}

}  // namespace

void HelloWorld::isLoad() {
    const Catalogue catalogue = Catalogue::chooseCategories(writablePath);
    const int n = catalogue.categoryCount();
    for (int i = 0; i < n; ++i) {
        const engine::PlistNode record = catalogue.category(i);
        // a missing record, or a pack without an archive, has nothing to ask for
        const std::string archive = recordText(record, "archive");
        if (!record || isReady(record, to_string(i), downloadedCategories) || archive.empty()) continue;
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
    const int n = catalogue.categoryCount();
    for (int i = 0; i < n; ++i) {
        const engine::PlistNode record = catalogue.category(i);
        if (record && isReady(record, to_string(i), downloadedCategories)) {
            drawMenu(recordText(record, "name_in_menu"), recordText(record, "image"), i, n + 1);
        } else if (record) {
            drawMenuLoad(i, n + 1);
        }
        if (i + 1 == n) drawMenuFinish(i, n);
    }
}
