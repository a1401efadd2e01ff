#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"

namespace engine {

// An image. Its content size is the image's pixel size divided by the content scale factor.
class Sprite : public Node {
public:
    // Null when the image cannot be loaded; otherwise hands over one autoreleased reference.
    // A relative file name is looked up under the resource directory.
    static Sprite* create(const std::string& filename);
    const char* typeName() const override { return "Sprite"; }

    // Shows another image in the same place; false (and no change) when it cannot be loaded.
    bool setTexture(const std::string& filename);
    Texture* getTexture() const { return m_texture.get(); }
    // The file name as given when the image was set.
    const std::string& getFileName() const { return m_fileName; }

    void draw(Canvas& canvas, const AffineTransform& transform) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture> m_texture;
    std::string m_fileName;
};

// The shared texture of an image file (a relative name is under the resource directory), and its
// size in design points; null when it cannot be loaded.
RefPtr<Texture> loadTexture(const std::string& filename);
// The images of a node's looks (normal, pressed or selected, disabled; "" for none) and their
// textures, each name looked up once however many looks show it.
void loadLooks(const std::string (&names)[3], std::string (&images)[3], RefPtr<Texture> (&textures)[3]);
Size textureSizeInPoints(const Texture* texture);

}  // namespace engine
