#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/HelloWorld.h"
#include "core/shell/AppShell.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

// The app launched on the shipped resources, with the writable directory in a fresh temporary
// folder; no host has registered, so host calls are only logged.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;

    // Launches on a frame of this pixel size; the scene is then scene().
    void launch(engine::Size frame = {450, 800});
    HelloWorld& scene() const { return *m_scene; }
    // A catalogue of categories given as (file_in_device, name), written as download.plist.
    void writeCatalogue(const std::vector<std::pair<std::string, std::string>>& categories);
    void step(int frames = 1);
    void tap(float x, float y);
    // The nodes of a subtree (the root included) for which the predicate holds, in draw order.
    template <typename Predicate>
    std::vector<engine::Node*> find(engine::Node& root, Predicate picks) const {
        std::vector<engine::Node*> found;
        collect(root, [&](engine::Node* node) {
            if (picks(node)) found.push_back(node);
        });
        return found;
    }
    std::vector<engine::Label*> labelsWithText(engine::Node& root, const std::string& text) const;

    TempDir data;

private:
    static void collect(engine::Node& node, const std::function<void(engine::Node*)>& visit);
    AppShell m_shell;
    HelloWorld* m_scene = nullptr;
};

}  // namespace testsupport
