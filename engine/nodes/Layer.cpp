/*
 * Builds scenes and layers as autoreleased nodes, sized from the current NodeServices or, for a
 * colour layer, by the caller.
 */
#include "engine/nodes/Layer.h"

#include "engine/nodes/NodeServices.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {
// Without current services the size is a default Size, so nodes can still be created.
Size windowSize() {
    NodeServices* services = NodeServices::current();
    return services ? services->windowSize() : Size();
}
}  // namespace

Layer* Layer::create() {
    auto* layer = new Layer;
    layer->init();
    return static_cast<Layer*>(layer->autorelease());
}

bool Layer::init() {
    setContentSize(windowSize());
    return true;
}

Scene* Scene::create() {
    auto* scene = new Scene;
    scene->setContentSize(windowSize());
    return static_cast<Scene*>(scene->autorelease());
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    auto* layer = new ColorLayer;
    // init() is not called here, so the given size is not replaced by the window's.
    layer->setContentSize({width, height});
    // The colour is split into the node's colour and opacity; getTint() joins them again for
    // drawing.
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return static_cast<ColorLayer*>(layer->autorelease());
}

Color4B ColorLayer::getColor4B() const { return getTint(); }

void ColorLayer::draw(Canvas& canvas, const AffineTransform& transform) {
    canvas.fillRect(transform, getContentSize(), getTint());
}

}  // namespace engine
