#include "engine/app/TextureCache.h"

namespace engine {

RefPtr<Texture> TextureCache::texture(const std::string& path) {
    auto found = m_textures.find(path);
    if (found != m_textures.end()) return found->second;
    RefPtr<Texture> loaded = Texture::load(path);
    if (loaded) m_textures.emplace(path, loaded);
    return loaded;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // the cache's own reference is the only one left
        if (it->second->referenceCount() == 1) {
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
