#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// A node the size of the design canvas, placed by its lower-left corner.
class Layer : public Node {
public:
    // Hands over one autoreleased reference.
    static Layer* create();
    const char* typeName() const override { return "Layer"; }

    // The layer's own setup, run once by create(); false when it fails.
    virtual bool init();

protected:
    Layer() = default;
};

// The root of a tree that the director runs.
class Scene : public Node {
public:
    // Hands over one autoreleased reference.
    static Scene* create();
    const char* typeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

// A layer filled with one colour (its alpha included).
class ColorLayer : public Layer {
public:
    // Hands over one autoreleased reference.
    static ColorLayer* create(Color4B color, float width, float height);
    const char* typeName() const override { return "ColorLayer"; }

    Color4B getColor4B() const;
    void draw(Canvas& canvas, const AffineTransform& transform) override;

protected:
    ColorLayer() = default;
};

}  // namespace engine
