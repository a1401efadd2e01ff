#pragma once

#include <functional>

namespace engine {

// The app's object, driven by the engine through four moments. Constructing one registers it as
// the application; there is one for the process.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Before the view exists: set the GL context attributes.
    virtual void initGLContextAttrs() {}
    // Launch: configure the view and run the first scene; false when the app cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Runs the first two moments in their order, with the platform's making of its view between
    // them: the view must exist before launch, and its context attributes before the view. Nothing
    // launches when createView answers false.
    bool run(const std::function<bool()>& createView = nullptr);
};

}  // namespace engine
