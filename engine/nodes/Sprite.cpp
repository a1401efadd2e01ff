/*
 * Turns file names into textures through the installed NodeServices, and shows one as a node.
 * Sprite::create() relies on setTexture(), which loads the image and then sizes the node in design
 * points; draw() stretches the texture over that size.
 */
#include "engine/nodes/Sprite.h"

#include <algorithm>

#include "engine/io/FileUtils.h"
#include "engine/nodes/NodeServices.h"
#include "engine/render/Canvas.h"

namespace engine {

RefPtr<Texture> loadTexture(const std::string& filename) {
    NodeServices* services = NodeServices::current();
    const std::string path = FileUtils::shared().fullPathForFilename(filename);
    if (!services || path.empty()) return nullptr;
    return services->texture(path);
}

void loadLooks(const std::string (&names)[3], std::string (&images)[3], RefPtr<Texture> (&textures)[3]) {
    for (int i = 0; i < 3; ++i) {
        images[i] = names[i];
        // The search covers only the slots before this one: for "a", "b", "a" the third finds
        // index 0 and shares its texture. A repeated name that failed to load stays null without a
        // second try.
        const std::string* earlier = std::find(names, names + i, names[i]);
        if (names[i].empty()) {
            textures[i] = nullptr;
        } else if (earlier != names + i) {
            textures[i] = textures[earlier - names];
        } else {
            textures[i] = loadTexture(names[i]);
        }
    }
}

Size textureSizeInPoints(const Texture* texture) {
    if (!texture) return {};
    NodeServices* services = NodeServices::current();
    // Without services or a positive factor the scale is 1, so the division below is always
    // defined; at scale 2 a 200 x 100 image measures 100 x 50 points.
    const float scale = services && services->contentScaleFactor() > 0 ? services->contentScaleFactor() : 1;
    return {float(texture->pixelWidth()) / scale, float(texture->pixelHeight()) / scale};
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite;
    sprite->setAnchorPoint({0.5f, 0.5f});
    if (!sprite->setTexture(filename)) {
        delete sprite;
        return nullptr;
    }
    return static_cast<Sprite*>(sprite->autorelease());
}

bool Sprite::setTexture(const std::string& filename) {
    RefPtr<Texture> texture = loadTexture(filename);
    if (!texture) return false;
    m_texture = texture;
    m_fileName = filename;
    setContentSize(textureSizeInPoints(texture.get()));
    return true;
}

void Sprite::draw(Canvas& canvas, const AffineTransform& transform) {
    if (m_texture) canvas.drawImage(*m_texture, transform, getContentSize(), getTint());
}

}  // namespace engine
