/*
 * Takes the debug console from registering its services to starting it, then switches its trigger
 * off and on. The console is a single shared instance, so teardown makes it forget its state for
 * the next test.
 */
#include "platform/debug_console/debug_console.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "tests/engine/core/frames.h"

namespace platform {
namespace {

// On the build's assets, which stand beside the test program.
class DebugConsoleTest : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        _assets = engine::Application::AssetsPath();
        // The path is taken from the running program, so the test works from any working
        // directory. The former path was saved above, as this setting outlives the test.
        engine::Application::SetAssetsPath(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets");
    }
    void TearDown() override {
        DebugConsole::Instance().Forget();
        Frames::TearDown();
        engine::Application::SetAssetsPath(_assets);
    }
    std::filesystem::path _assets;
};

TEST_F(DebugConsoleTest, ItsTriggerShowsOnlyOnceStartedAndSwitchedOn) {
    auto& console = DebugConsole::Instance();
    console.RegisterServices();
    Run();
    EXPECT_FALSE(console.IsTriggerShown()) << "registering its services starts nothing";
    console.Start();
    EXPECT_TRUE(console.IsTriggerShown());
    console.SetTriggerEnabled(false);
    EXPECT_FALSE(console.IsTriggerShown());
    console.SetTriggerEnabled(true);
    EXPECT_TRUE(console.IsTriggerShown());
    EXPECT_FALSE(console.IsOpen());
}

}  // namespace
}  // namespace platform
