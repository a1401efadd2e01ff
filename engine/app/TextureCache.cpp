/*
 * Hands out one shared texture per path and keeps those nobody holds in a bounded list, from which
 * a later request revives them. A texture moves between the live map and that list, so the list's
 * path index must change in step with it.
 */
#include "engine/app/TextureCache.h"

#include <iterator>

namespace engine {

RefPtr<Texture> TextureCache::texture(const std::string& path) {
    auto found = m_textures.find(path);
    if (found != m_textures.end()) return found->second;
    RefPtr<Texture> loaded = takeRemoved(path);
    if (!loaded) loaded = Texture::load(path);
    if (loaded) m_textures.emplace(path, loaded);
    return loaded;
}

RefPtr<Texture> TextureCache::takeRemoved(const std::string& path) {
    auto found = m_removedByPath.find(path);
    if (found == m_removedByPath.end()) return nullptr;
    // Moved out first, so the texture outlives the list entry erased next.
    RefPtr<Texture> texture = std::move(*found->second);
    m_removed.erase(found->second);
    m_removedByPath.erase(found);
    return texture;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // the cache's own reference is the only one left
        if (it->second->referenceCount() != 1) {
            ++it;
            continue;
        }
        // Renderer data goes now, while the texture object stays for reuse.
        it->second->setRendererData(nullptr);
        m_removed.push_back(std::move(it->second));
        m_removedByPath[m_removed.back()->path()] = std::prev(m_removed.end());
        it = m_textures.erase(it);
        if (m_removed.size() > m_remembered) {
            // The index entry goes before the texture, because it holds an iterator to that list
            // element. With a limit of 0, the texture just added is dropped at once.
            m_removedByPath.erase(m_removed.front()->path());
            m_removed.pop_front();
        }
    }
}

void TextureCache::forgetRemovedTextures() {
    m_removedByPath.clear();
    m_removed.clear();
}

}  // namespace engine
