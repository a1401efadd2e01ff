// The pass over one category's sound records that draws the sound list, a row per record.
#include <utility>

#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"

void HelloWorld::parsePlistCategory(engine::Ref* button) {
    const int k = static_cast<engine::Node*>(button)->getTag();
    std::vector<SoundRecord> sounds = soundRecords(writablePath, k);
    const int m = int(sounds.size());
    for (int j = 0; j < m; ++j) {
        SoundRecord& record = sounds[size_t(j)];
        drawCategory(std::move(record.autor), std::move(record.text), std::move(record.picture),
                     std::move(record.sound), std::move(record.idSound), record.coin, j, j + 1 == m, m);
    }
}
