#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool* pool = new AutoreleasePool;  // lives as long as the process
    return *pool;
}

void AutoreleasePool::drain() {
    // a release may run a destructor that autoreleases again: those go to the next drain
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
    // the storage serves the next frames, so that building a long list grows it once, not each time
    objects.clear();
    if (m_objects.empty()) m_objects.swap(objects);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
