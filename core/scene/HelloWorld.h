#pragma once

#include <sstream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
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

    // The end of loading, when the host has answered the settings request.
    void endLoadSettigs();
    // The host's answers to a pack request.
    void downloadEnd(std::string index);
    void downloadEr();
    // Shows the coin balance.
    void updateMoney();
    // The end of a share.
    void updateShare();

    // Decimal text, as an output string stream writes it.
    template <typename Number>
    std::string to_string(Number number) const {
        std::ostringstream text;
        text << number;
        return text.str();
    }

protected:
    HelloWorld() = default;
    ~HelloWorld() override;

private:
    engine::RefPtr<engine::Label> coinsLabel;
    int ratePlayLimit = 0;
    bool shareBusy = false;
};
