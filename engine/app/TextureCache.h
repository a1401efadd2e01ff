#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// One texture per image path, shared by every node that shows it.
class TextureCache {
public:
    // Null when the file cannot be loaded.
    RefPtr<Texture> texture(const std::string& path);
    // Drops the textures that no node holds any more.
    void removeUnusedTextures();
    size_t size() const { return m_textures.size(); }
    bool contains(const std::string& path) const { return m_textures.count(path) != 0; }

private:
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
};

}  // namespace engine
