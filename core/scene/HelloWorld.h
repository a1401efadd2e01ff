#pragma once

#include "engine/nodes/Layer.h"

// The app's one scene layer: every screen and window is drawn into it.
class HelloWorld : public engine::Layer {
public:
    // A scene holding a new HelloWorld as its only child; autoreleased until the director runs it.
    static engine::Scene* createScene();
    // Hands over one autoreleased reference; null when the creation step fails.
    static HelloWorld* create();

    // The creation step: runs once, from create().
    bool init() override;

protected:
    HelloWorld() = default;
    ~HelloWorld() override;
};
