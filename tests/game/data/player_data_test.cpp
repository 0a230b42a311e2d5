/*
 * Checks how the player's progress is started, loaded, repaired and saved. Most tests put a JSON
 * text in the preference store, run Start, and then look both at the shared model and at the
 * record parsed anew from the store. Loading also writes: a new, updated or repaired record is in
 * the store afterwards without a call to SaveData. A record that can't be read is copied under a
 * second key before a new one replaces it.
 */
#include "game/data/player_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/application.h"
#include "game/data/game_config.h"
#include "tests/game/data/data_fixture.h"

namespace tincture {
namespace {

using kivra::testing::LogCapture;

class PlayerDataTest : public testing::DataTest {
protected:
    PlayerDataModel& Model() { return PlayerData::Instance().Model; }
    // Parses the text in the store, so checks on the result show what was saved and not just what
    // the model holds.
    PlayerDataModel Stored() { return PlayerDataModel::FromJson(_store.Prefs().GetString(PlayerData::kPreferenceKey)); }
    void Store(const char* text) { _store.Prefs().SetString(PlayerData::kPreferenceKey, text); }
    // The configuration is loaded first at start; the audio switch is seeded from it.
    void Start(int audioEnabled) {
        GameConfig::Instance().Model.AudioEnabled = audioEnabled;
        PlayerData::LoadData();
    }
};

TEST_F(PlayerDataTest, FirstStartStoresANewRecordWithTheAudioSwitchFromTheConfiguration) {
    for (int audioEnabled : {1, 0}) {
        SCOPED_TRACE(audioEnabled);
        // The second round would otherwise find the first round's record and be no first start.
        _store.Prefs().Delete(PlayerData::kPreferenceKey);
        Start(audioEnabled);
        auto stored = Stored();
        EXPECT_EQ(stored.CurrentLevel, 1);
        EXPECT_EQ(stored.ModelIndex, -1);
        EXPECT_EQ(stored.CompletedSkins, std::vector<int>{-1});
        EXPECT_EQ(stored.CurrentVersion, engine::Application::Version());
        EXPECT_EQ(stored.AudioDisabled, audioEnabled == 0);
        EXPECT_EQ(Model().ToJson(), stored.ToJson());
    }
}

TEST_F(PlayerDataTest, AnAppUpdateResetsTheAudioSwitchAndKeepsTheProgress) {
    struct Case {
        std::string version;
        bool audioDisabled;
    };
    // A version other than the running one takes the switch from the configuration: with audio
    // enabled there, true becomes false. With the same version the player's own choice stays true.
    for (const auto& c : {Case{"0.0.1", false}, Case{engine::Application::Version(), true}}) {
        SCOPED_TRACE(c.version);
        Store(("{\"CurrentLevel\":14,\"AudioDisabled\":true,\"CurrentVersion\":\"" + c.version + "\"}").c_str());
        Start(1);
        EXPECT_EQ(Model().AudioDisabled, c.audioDisabled);
        EXPECT_EQ(Model().CurrentLevel, 14);
        EXPECT_EQ(Stored().CurrentVersion, engine::Application::Version());
    }
}

TEST_F(PlayerDataTest, TheDefaultToolModelIsAlwaysOwned) {
    struct Case {
        const char* stored;
        std::vector<int> skins;
    };
    // The -1 is added when it is absent, and not a second time when it is there.
    for (const auto& c : {Case{R"({"CompletedSkins":[]})", {-1}}, Case{R"({"CompletedSkins":[-1,3]})", {-1, 3}}}) {
        Store(c.stored);
        Start(1);
        EXPECT_EQ(Stored().CompletedSkins, c.skins) << c.stored;
    }
}

TEST_F(PlayerDataTest, TriesPerLevelKeepTheirIntegerKeys) {
    Store(R"({"LevelsTries":{"22":2,"8":1}})");
    Start(1);
    EXPECT_EQ(Model().LevelsTries, (std::map<int, int>{{8, 1}, {22, 2}}));
    Model().LevelsTries[105] = 3;
    PlayerData::SaveData();
    // Emptied, so that the three entries below must come from the saved record.
    Model().LevelsTries.clear();
    PlayerData::LoadData();
    EXPECT_EQ(Model().LevelsTries, (std::map<int, int>{{8, 1}, {22, 2}, {105, 3}}));
    // The keys are ordered as numbers. Ordered as text, "105" would come first.
    EXPECT_NE(_store.Prefs().GetString(PlayerData::kPreferenceKey).find(R"("LevelsTries":{"8":1,"22":2,"105":3})"),
              std::string::npos);
}

TEST_F(PlayerDataTest, AnUnreadableRecordIsKeptAsideAndANewOneBegins) {
    // Broken text, a key that is no level id, and numbers beyond what their fields hold.
    for (auto text : {"{\"CurrentLevel\":", R"({"LevelsTries":{"eight":1}})", R"({"CurrentLevel":1e400})",
                      R"({"CurrentLevel":4294967297})", R"({"ModelIndex":-1e20})", R"({"LevelsTries":{"8":2.5}})",
                      R"({"AccuracyProgress":1e39})"}) {
        SCOPED_TRACE(text);
        Store(text);
        LogCapture capture;
        Start(1);
        EXPECT_EQ(_store.Prefs().GetString(PlayerData::kUnreadableKey), text);
        EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
        EXPECT_EQ(Stored().CurrentLevel, 1);
        EXPECT_EQ(Stored().CompletedSkins, std::vector<int>{-1});
    }
}

TEST_F(PlayerDataTest, ANumberInTheRecordsPlaceIsReportedAndReplaced) {
    // An integer under the key has no text to set aside, so this test expects just the one error
    // and a new record.
    _store.Prefs().SetInt(PlayerData::kPreferenceKey, 7);
    LogCapture capture;
    Start(1);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
    EXPECT_EQ(Stored().CurrentLevel, 1);
}

TEST_F(PlayerDataTest, AnUnreadableRecordStaysInPlaceUntilItsCopyIsStored) {
    const char* text = "{\"CurrentLevel\":";
    Store(text);
    // The disk refuses the copy, though it would still take the smaller new record.
    sqlite3* other = nullptr;
    // A second connection to the store's file. The trigger becomes part of the database, so it
    // also acts on the writes of the store's own connection.
    ASSERT_EQ(sqlite3_open(_store.File().c_str(), &other), SQLITE_OK);
    auto exec = [other](const char* sql) { return sqlite3_exec(other, sql, nullptr, nullptr, nullptr); };
    // Only the key of the copy is refused. The main key could still be written, so finding the old
    // text there shows that the loading code held the new record back.
    ASSERT_EQ(exec("CREATE TRIGGER full BEFORE INSERT ON prefs WHEN NEW.key = 'PlayerData.unreadable' "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
              SQLITE_OK);
    {
        LogCapture capture;
        Start(1);
        // One error more than when the copy succeeds.
        EXPECT_EQ(capture.Count(engine::LogType::Error), 2);
    }
    EXPECT_EQ(_store.Prefs().GetString(PlayerData::kPreferenceKey), text);
    // The game still goes on with a new model in memory while the old text stays in the store.
    EXPECT_EQ(Model().CurrentLevel, 1);

    ASSERT_EQ(exec("DROP TRIGGER full"), SQLITE_OK);
    sqlite3_close(other);
    // With the trigger gone, a plain save makes up for the failed copy and then stores the new
    // record in the old one's place.
    PlayerData::SaveData();
    EXPECT_EQ(_store.Prefs().GetString(PlayerData::kUnreadableKey), text);
    EXPECT_EQ(Stored().CurrentLevel, 1);
}

TEST_F(PlayerDataTest, ResetStoresANewDefaultRecord) {
    Store(R"({"CurrentLevel":30})");
    Start(1);
    PlayerData::Instance().Reset();
    // Reset must write the record itself, as the test makes no save of its own.
    EXPECT_EQ(Stored().CurrentLevel, 1);
    EXPECT_EQ(Model().CurrentLevel, 1);
}

}  // namespace
}  // namespace tincture
