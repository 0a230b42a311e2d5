/*
 * Writes events through the log and reads its files back as lines, one JSON object for each event.
 * Each test works in a temporary folder that is made before it and removed after it.
 */
#include "platform/analytics/analytics_log.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsLogFile : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(_folder); }
    void TearDown() override { fs::remove_all(_folder); }
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path _folder = fs::temp_directory_path() / ("tincture-analytics-" + std::to_string(getpid()));
};

TEST_F(AnalyticsLogFile, WritesOneLinePerEventWithTheParametersInTheOrderGiven) {
    AnalyticsLog log(_folder);
    log.Write("level_finish", {{"level_count", std::int64_t{3}}, {"result", "win"}, {"accuracy", 97.5}});
    log.Write("open_window", {});
    EXPECT_EQ(Lines(log.File()),
              (std::vector<std::string>{
                  R"({"event":"level_finish","params":{"level_count":3,"result":"win","accuracy":97.5}})",
                  R"({"event":"open_window","params":{}})"}));
}

TEST_F(AnalyticsLogFile, MovesAFullFileAsideAndStartsAnother) {
    constexpr std::uintmax_t kCap = 100;
    AnalyticsLog log(_folder, kCap);
    const std::string longText(60, 'x');
    // Each line takes 96 bytes with its newline, so one leaves the file under the cap of 100 and a
    // second takes it to 192. The five events split as e0 e1, e2 e3, e4.
    for (int i = 0; i < 5; ++i) log.Write("e" + std::to_string(i), {{"text", longText}});
    // A file takes lines until it has reached the cap, here two of them.
    EXPECT_EQ(Lines(log.File()).size(), 1u);
    // Only one file is kept aside: the second move has replaced e0 and e1 with e2 and e3.
    ASSERT_EQ(Lines(log.Rotated()).size(), 2u);
    EXPECT_NE(Lines(log.Rotated())[0].find("\"e2\""), std::string::npos);
    EXPECT_NE(Lines(log.File())[0].find("\"e4\""), std::string::npos);
}

}  // namespace
}  // namespace platform
