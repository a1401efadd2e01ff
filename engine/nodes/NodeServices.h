#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

class Action;
class Node;

// What nodes need from the running engine: actions, frame updates, textures, text metrics and the
// design canvas. The director provides it; the node tree only knows this narrow face of it.
class NodeServices {
public:
    virtual ~NodeServices() = default;

    virtual void runAction(Node* target, Action* action) = 0;
    virtual void stopAllActions(Node* target) = 0;
    virtual size_t runningActionCount(const Node* target) const = 0;

    // Calls target->update(dt) once a frame until unscheduled.
    virtual void scheduleUpdate(Node* target) = 0;
    virtual void unscheduleUpdate(Node* target) = 0;

    // The shared texture of an image file; null when it cannot be loaded.
    virtual RefPtr<Texture> texture(const std::string& path) = 0;
    virtual float contentScaleFactor() const = 0;
    virtual Size measureText(const TextStyle& style, const std::string& text) = 0;
    virtual Size windowSize() const = 0;

    // Null until a director exists.
    static NodeServices* current();
    static void install(NodeServices* services);
};

}  // namespace engine
