/*
 * Checks Settings against the settings file that ships with the program and against overlays
 * written to a temporary folder. An overlay is merged into the shipped values key by key, and a
 * value must keep the kind that the shipped file gives it. Failures are SettingsError, and the
 * tests check their text as well, since it has to name the path or the file at fault.
 */
#include "platform/settings/settings.h"

#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The build links the assets beside the programs.
fs::path ShippedSettings() {
    // The link leads to the running test program, so the file is found whatever the working
    // directory is.
    return fs::read_symlink("/proc/self/exe").parent_path() / "assets" / "settings.json";
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/settings-test-XXXXXX";
        _folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(_folder); }

    // The stream is a temporary and closes at once, so the file is complete when its path is
    // returned.
    fs::path Write(const std::string& name, const std::string& text) {
        auto file = _folder / name;
        std::ofstream(file) << text;
        return file;
    }

    fs::path _folder;
};

// As shipped, the game is complete and opens no connection.
TEST_F(SettingsTest, ShippedSettingsHaveNoEndpointAndNoDevelopment) {
    auto settings = Settings::Load(ShippedSettings());
    for (auto path : {"endpoints.game_config", "endpoints.tracker", "endpoints.segments", "endpoints.probe",
                      "remote_config", "device.locale", "device.network"})
        EXPECT_EQ(settings.String(path), "") << path;
    EXPECT_FALSE(settings.Bool("development"));
    EXPECT_TRUE(settings.Bool("ads.fill"));
    EXPECT_FALSE(settings.Bool("ads.fail_display"));
    EXPECT_DOUBLE_EQ(settings.Number("ads.revenue"), 0.004);

    auto& sdk = settings.At("sdk");
    // Pins the number of keys, so a key added to or dropped from the shipped file shows here even
    // if its value is blank.
    EXPECT_EQ(sdk.size(), 31u);
    // The ad units of our ad stand-in are set, so that the game's ads work as shipped.
    const std::map<std::string, std::string> units{{"AndroidBannerAdUnitId", "tincture-banner-android"},
                                                   {"AndroidInterstitialAdUnitId", "tincture-interstitial-android"},
                                                   {"AndroidRewardedVideoAdUnitId", "tincture-rewarded-android"}};
    // Apart from the listed ad units, each value must be the blank of its own kind: "", false or
    // 0.
    for (auto& [key, value] : sdk.items()) {
        if (units.contains(key)) {
            EXPECT_EQ(value, units.at(key));
            continue;
        }
        // Whatever is neither a string nor a boolean is compared with 0, so a list or an object
        // under "sdk" fails as well.
        auto empty = value.is_string()    ? nlohmann::json("")
                     : value.is_boolean() ? nlohmann::json(false)
                                          : nlohmann::json(0);
        EXPECT_EQ(value, empty) << key;
    }
    // The same section read through the typed calls, with dotted paths.
    EXPECT_EQ(settings.Int("sdk.LogLevel"), 0);
    EXPECT_EQ(settings.String("sdk.LumoGameId"), "");
    EXPECT_FALSE(settings.Bool("sdk.UsePushNotifications"));
}

TEST_F(SettingsTest, OverlayChangesOnlyWhatItNames) {
    // Names one endpoint and two of the ad settings, so that their neighbours show whether
    // sections are merged or replaced.
    auto overlay = Write("local.json", R"({
        "endpoints": {"tracker": "localhost:50051"},
        "ads": {"revenue": 1, "fill": false},
        "remote_config": "file:///tmp/remote.json",
        "extra": {"deep": {"value": 3}}
    })");
    auto settings = Settings::Load(ShippedSettings(), overlay);
    EXPECT_EQ(settings.String("endpoints.tracker"), "localhost:50051");
    // Would be missing if the overlay's "endpoints" had replaced the whole section.
    EXPECT_EQ(settings.String("endpoints.game_config"), "");
    EXPECT_FALSE(settings.Bool("ads.fill"));
    EXPECT_FALSE(settings.Bool("ads.fail_display"));
    // A whole number may stand in for the shipped 0.004: both are numbers.
    EXPECT_EQ(settings.Number("ads.revenue"), 1);
    EXPECT_EQ(settings.String("remote_config"), "file:///tmp/remote.json");
    EXPECT_EQ(settings.Int("extra.deep.value"), 3);
    EXPECT_TRUE(settings.Has("sdk.GameName"));
    // The path goes on below a string; that counts as absent and does not throw.
    EXPECT_FALSE(settings.Has("endpoints.tracker.port"));
    EXPECT_FALSE(settings.Has("nothing"));
}

TEST_F(SettingsTest, WrongReadsThrowWithThePath) {
    Settings settings(nlohmann::json::parse(R"({"a": {"b": "text", "n": 2.5}})"));
    // The plus sign turns each lambda into a plain function pointer, which gives the list one
    // element type. The cases are a wrong kind, a missing key, a fraction read as a whole number
    // and an object read as a number.
    for (auto read : {+[](const Settings& s) { s.Bool("a.b"); }, +[](const Settings& s) { s.String("a.missing"); },
                      +[](const Settings& s) { s.Int("a.n"); }, +[](const Settings& s) { s.Number("a"); }})
        EXPECT_THROW(read(settings), SettingsError);
    // EXPECT_THROW does not look at the message, so one read is repeated to compare its text.
    try {
        settings.Bool("a.b");
    } catch (const SettingsError& e) {
        EXPECT_STREQ(e.what(), "The setting \"a.b\" is a string, not a boolean");
    }
}

TEST_F(SettingsTest, UnusableOverlayIsOneLineNamingTheFile) {
    struct Case {
        // A null text means that nothing is written: the file is missing or, for folder.json, a
        // directory.
        const char *name, *text, *says;
    };
    // A directory can exist under the right name and still not be readable as a file.
    fs::create_directory(_folder / "folder.json");
    for (auto c :
         {Case{"missing.json", nullptr, "cannot be read"}, Case{"folder.json", nullptr, "cannot be read"},
          Case{"broken.json", "{\"ads\": {\"fill\": tru}}", "is not valid JSON: parse error at line 1"},
          Case{"array.json", "[1, 2]", "must hold a JSON object"},
          Case{"kind.json", R"({"ads": {"fill": "yes"}})", "gives \"ads.fill\" as a string; it must be a boolean"},
          Case{"object.json", R"({"endpoints": ""})", "gives \"endpoints\" as a string; it must be an object"}}) {
        auto file = c.text ? Write(c.name, c.text) : _folder / c.name;
        try {
            Settings::Load(ShippedSettings(), file);
            // Reached when Load() did not throw; without it an accepted overlay would pass
            // unnoticed.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const SettingsError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            // The parser's own message goes into the text, so a line break could come in with it.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace platform
