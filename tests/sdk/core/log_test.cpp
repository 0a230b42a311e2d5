/*
 * Checks which calls on the shared logger reach the engine's log at a given level, and how the
 * text of those lines is built. Each test sets the level, opens a capture, makes its calls and
 * then counts or compares what was collected.
 */
#include "sdk/core/log.h"

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/sdk/core/support.h"

namespace kivra {
namespace {

using engine::LogType;
using testing::LogCapture;

class LogTest : public ::testing::Test {
protected:
    // The logger is one object for the whole process, so a level left behind would carry over into
    // later tests.
    void TearDown() override { Log::Instance().SetLogLevel(LogLevel::Error); }
};

TEST_F(LogTest, WritesTheLinesThatTheLevelAllows) {
    struct Case {
        int level;
        int debug, info, warn, error, exception, editor;
    };
    // Each level adds one kind: 0 lets errors and exceptions through, 1 warnings, 2 information
    // and 3 debug lines. At -1 only the editor line is left, which none of these levels holds
    // back.
    for (auto c : {Case{-1, 0, 0, 0, 0, 0, 1}, Case{0, 0, 0, 0, 1, 1, 1}, Case{1, 0, 0, 1, 1, 1, 1},
                   Case{2, 0, 1, 1, 1, 1, 1}, Case{3, 1, 1, 1, 1, 1, 1}}) {
        SCOPED_TRACE(c.level);
        auto& log = AutoSingleton<Log>::Instance();
        log.SetLogLevel(static_cast<LogLevel>(c.level));
        LogCapture capture;
        log.Debug("d", "Tag");
        log.Info("i", "Tag");
        log.Warn("w", "Tag");
        log.Error("e", "Tag");
        log.Exception(std::runtime_error("x"), "Tag");
        log.Editor("ed", "Tag");
        EXPECT_EQ(capture.CountContaining("[DEBUG]"), c.debug);
        EXPECT_EQ(capture.CountContaining("[INFO]"), c.info);
        EXPECT_EQ(capture.Count(LogType::Warning), c.warn);
        EXPECT_EQ(capture.Count(LogType::Error), c.error);
        EXPECT_EQ(capture.Count(LogType::Exception), c.exception);
        EXPECT_EQ(capture.CountContaining("[EDITOR]"), c.editor);
    }
}

TEST_F(LogTest, LinesHaveTheLevelWordTheTagAndTheMessage) {
    auto& log = Log::Instance();
    log.SetLogLevel(LogLevel::Debug);
    LogCapture capture;
    log.Warn("Not connected...", "CheckInternetConnection");
    // A null pointer and an empty optional both print as an empty message behind the full prefix.
    log.Info(nullptr, "FindMe");
    log.Info(std::optional<int>(), "FindMe");
    log.Debug(1.5, "Numbers");
    log.Exception(std::runtime_error("no reply"), "FindMe");
    ASSERT_EQ(capture.Lines.size(), 5u);
    EXPECT_EQ(capture.Lines[0].second, "[WARN]Kivra/CheckInternetConnection: Not connected...");
    EXPECT_EQ(capture.Lines[1].second, "[INFO]Kivra/FindMe: ");
    EXPECT_EQ(capture.Lines[2].second, "[INFO]Kivra/FindMe: ");
    EXPECT_EQ(capture.Lines[3].second, "[DEBUG]Kivra/Numbers: 1.5");
    // An exception's line carries neither the prefix nor the tag it was logged with.
    EXPECT_EQ(capture.Lines[4], std::make_pair(LogType::Exception, std::string("Exception: no reply")));
}

}  // namespace
}  // namespace kivra
