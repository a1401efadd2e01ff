#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// One texture per image path, shared by every node that shows it.
class TextureCache {
public:
    // the images of the menu and of a long sound list, removed together when the list closes
    static constexpr size_t kRemembered = 4096;
    explicit TextureCache(size_t remembered = kRemembered) : m_remembered(remembered) {}

    // Null when the file cannot be loaded. One of the textures removed last comes back as it was
    // without a read of its file: only its pixels are made again, when it is drawn.
    RefPtr<Texture> texture(const std::string& path);
    // Drops the textures that no node holds any more, and their pixels; the last `remembered` of
    // them are remembered (a path and a size each).
    void removeUnusedTextures();
    // Forgets the textures removed: their files may have changed (a pack was installed over them).
    void forgetRemovedTextures();
    size_t size() const { return m_textures.size(); }
    bool contains(const std::string& path) const { return m_textures.count(path) != 0; }

private:
    RefPtr<Texture> takeRemoved(const std::string& path);

    size_t m_remembered;
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
    std::list<RefPtr<Texture>> m_removed;  // the one removed last at the back
    std::unordered_map<std::string_view, std::list<RefPtr<Texture>>::iterator> m_removedByPath;
};

}  // namespace engine
