#pragma once

#include "engine/app/Application.h"

// The application object: configures the view, picks the content scale and runs the one scene.
class AppShell : public engine::Application {
public:
    AppShell() = default;
    ~AppShell() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
