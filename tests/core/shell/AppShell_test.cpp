/*
 * Launches the application shell as a host would and checks what it leaves in the process-wide
 * singletons: the view setup and running scene in the Director, the launch counter in
 * UserSettings, the registered object in SM. Most cases hand the Director a view of a chosen frame
 * size and then call run, because run configures whichever view it finds there. The singletons
 * outlive a single test, so the fixture redirects the writable path first and takes the running
 * scene down last. The two cases at the end stand outside the fixture and cover the start hook and
 * the registry before a scene exists.
 */
#include "core/shell/AppShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/app/StartHook.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Director;

class AppShellTest : public ::testing::Test {
protected:
    // The directory member already exists when this body runs, so settings are written to the
    // temporary directory from the first launch on.
    AppShellTest() { engine::FileUtils::shared().setWritablePath(data.path()); }
    // The destructor body runs before the members are destroyed, so the scene goes while the shell
    // and the directory still exist.
    ~AppShellTest() override { Director::getInstance()->runWithScene(nullptr); }

    // Launches with a view of the given frame size made by the host, as a desktop host does.
    void launch(engine::Size frame) {
        Director::getInstance()->setOpenGLView(engine::GLView::create("host", frame));
        // ASSERT_TRUE needs a function returning void, and a failure leaves only launch; the
        // calling test carries on.
        ASSERT_TRUE(shell.run());
    }

    testsupport::TempDir data;
    AppShell shell;
};

TEST_F(AppShellTest, TheContentScaleFollowsTheFrameHeight) {
    struct Case {
        float height;
        float scale;
    };
    // Heights sit on both sides of each switch: 320 still gives 1 and 321 gives 1024/480, about
    // 2.13; 768 keeps that and 769 gives 2048/480, about 4.27.
    const Case cases[] = {
        {320, 1}, {321, 1024.f / 480}, {768, 1024.f / 480}, {769, 2048.f / 480}, {1920, 2048.f / 480},
    };
    for (const Case& c : cases) {
        // The same shell is launched again for each case, so the scale has to be worked out anew
        // on each run.
        launch({1080, c.height});
        EXPECT_FLOAT_EQ(Director::getInstance()->getContentScaleFactor(), c.scale) << "height " << c.height;
    }
}

TEST_F(AppShellTest, ThePortraitFramesShowTheMiddleOfTheDesignCanvas) {
    struct Case {
        engine::Size frame;
        engine::Size visible;
        engine::Vec2 origin;
    };
    // The height fills the frame and the width is cropped evenly: 1920 / 320 = 6, 1080 / 6 = 180
    // visible, and (480 - 180) / 2 = 150 is the left edge. For 1536 by 2048 the factor is 6.4,
    // giving 240 and 120.
    const Case cases[] = {{{1080, 1920}, {180, 320}, {150, 0}}, {{1536, 2048}, {240, 320}, {120, 0}}};
    for (const Case& c : cases) {
        launch(c.frame);
        Director* director = Director::getInstance();
        EXPECT_EQ(director->getWinSize(), engine::Size(480, 320));
        EXPECT_NEAR(director->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(director->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(director->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(director->getVisibleOrigin().y, c.origin.y, 1e-3);
    }
}

TEST_F(AppShellTest, AViewTheHostMadeIsConfiguredNotReplaced) {
    // The reference held here keeps the view alive, so comparing addresses after the run is
    // meaningful.
    engine::RefPtr<engine::GLView> hostView = engine::GLView::create("host", {1080, 1920});
    Director::getInstance()->setOpenGLView(hostView.get());
    ASSERT_TRUE(shell.run());
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), hostView.get());
    EXPECT_EQ(hostView->getDesignResolutionSize(), engine::Size(480, 320));
}

TEST_F(AppShellTest, WithoutAViewLaunchMakesOneNamedTestGame) {
    // Clears a view left by an earlier test, which run would otherwise configure instead of making
    // its own.
    Director::getInstance()->setOpenGLView(nullptr);
    ASSERT_TRUE(shell.run());
    ASSERT_NE(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getViewName(), "TestGame");
}

TEST_F(AppShellTest, LaunchRunsTheSceneAndItRegistersWithTheRegistry) {
    launch({450, 800});
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // Stops the test here unless there is exactly one child, since the next check indexes the
    // list.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(SM::shared()->returnHello(), scene->getChildren()[0].get());
    EXPECT_EQ(SM::shared(), SM::shared());
}

TEST_F(AppShellTest, EachSceneCreationRaisesTheLaunchCounterAndWritesTheFile) {
    // Compared as a difference, because the shared settings may already hold launches counted by
    // earlier tests.
    const int before = UserSettings::shared()->getIntegerForKey("launch");
    launch({450, 800});
    EXPECT_EQ(UserSettings::shared()->getIntegerForKey("launch"), before + 1);
    EXPECT_NE(testsupport::readFile(data.file("gameSettings.plist")).find("<key>launch</key>"), std::string::npos);
}

TEST_F(AppShellTest, BackgroundAndForegroundStopAndRestartTheFrameLoop) {
    launch({450, 800});
    shell.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    shell.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

TEST_F(AppShellTest, TheGLContextAsksForEightBitColourTwentyFourBitDepthAndEightBitStencil) {
    ASSERT_TRUE(shell.run());
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST(StartHook, WritesOneDebugLineUnderMainAndMakesTheApplication) {
    testing::internal::CaptureStderr();
    applicationStartHook(nullptr);
    const std::string logged = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(logged.rfind("D/main(", 0), 0u) << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
    // The cast gives null both when there is no application and when it is of another type.
    EXPECT_NE(dynamic_cast<AppShell*>(engine::Application::getInstance()), nullptr);
}

TEST(SM, ThereIsNoSceneBeforeOneRegisters) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whatever ran before
    // The statement runs in the child process, which reports the answer through its exit code: 0
    // if the registry returned null.
    EXPECT_EXIT(std::exit(SM::shared()->returnHello() == nullptr ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
