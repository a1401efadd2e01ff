// The pass over one category's sound records that draws the sound list, a row per record.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"

namespace {

// The price as a decimal integer reading gives it: text that does not start with a number is 0,
// and a number past the 32-bit range saturates.
int recordPrice(const engine::PlistNode& record) {
    const std::string text = recordText(record, "coin");
    return int(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

}  // namespace

void HelloWorld::parsePlistCategory(engine::Ref* button) {
    const int k = static_cast<engine::Node*>(button)->getTag();
    // the other categories' records are passed over
    const Catalogue catalogue = Catalogue::chooseWithSoundsOf(writablePath, k);
    const std::vector<engine::PlistNode> sounds = recordsByIndex(catalogue.category(k).find("name_sounds"));
    const int m = int(sounds.size());
    for (int j = 0; j < m; ++j) {
        const engine::PlistNode& record = sounds[size_t(j)];
        drawCategory(recordText(record, "autor"), recordText(record, "text"), recordText(record, "picture"),
                     recordText(record, "sound"), recordText(record, "id_sound"), recordPrice(record), j, j + 1 == m,
                     m);
    }
}
