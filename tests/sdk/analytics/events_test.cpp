// The tracker's events: their parameters, their user snapshot and their stored form.

#include "sdk/analytics/events.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/kivra_analytics.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra {
namespace {

using namespace analytics;
using namespace analytics::events;

// Builds tracker events and checks them without sending any: the key and value pairs each one
// writes and in what order, the user properties it carries, and the JSON form that a list of
// events is stored in and read back from. Keys reduces an event to its key names so that one
// vector comparison covers presence and order together. The fixture starts the SDK and waits for
// the advertising identifier before a test body runs, because the is_lat property depends on that
// identifier.
std::vector<std::string> Keys(const EventBase& event) {
    std::vector<std::string> keys;
    for (auto& [key, value] : event.EventData) keys.push_back(key);
    return keys;
}

class TrackerEvents : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        Start();
        // The identifier arrives after Start() has returned. A failed assertion here makes gtest
        // skip the test body, so no test runs against half-known user data.
        ASSERT_TRUE(RunUntil([] { return KivraAnalytics::Instance()->UserData().AdvertisingIdentifier.has_value(); }));
    }
};

TEST_F(TrackerEvents, EachEventWritesItsParametersInItsOrder) {
    // Only three fields are filled in. The creative identifier is not among them, yet creative_id
    // is expected below: a missing value does not remove its key.
    const AdInfo ad{.AdUnitIdentifier = "unit-1", .NetworkName = "net", .Placement = "level_end"};
    struct Case {
        std::shared_ptr<EventBase> event;
        std::string type;
        std::vector<std::string> keys;
    };
    // The checks after the loop address these cases by index, so a new case belongs at the end.
    // The interstitial load ends with two counters that the app-open load does not write.
    const Case cases[] = {
        {std::make_shared<AdLoadEvent>(AdUnitType::Interstitial, 1.5, ad),
         "ad_load",
         {"type", "load_time", "network", "network_placement", "placement", "creative_id", "ad_unit", "is_lat",
          "impression_count", "missed_count"}},
        {std::make_shared<AdLoadEvent>(AdUnitType::AppOpen, 1.5, ad),
         "ad_load",
         {"type", "load_time", "network", "network_placement", "placement", "creative_id", "ad_unit", "is_lat"}},
        {std::make_shared<ImpressionEvent>(AdUnitType::AppOpen, std::nullopt, "p", 0.01, "c"),
         "_impression",
         {"creative_id", "network", "placement_id", "revenue"}},
        {std::make_shared<RateUsChoiceEvent>(2, 5, true, 3, 6, 1),
         "rate_us_choice",
         {"showed_session", "showed_level", "choice", "config_show_level", "config_show_session", "config_show_type"}},
        {std::make_shared<AdExpiredEvent>(R"({"AdType":"VIDEO","Line":"l","Network":"n","Stepback":2,"IsLat":true})"),
         "ad_expired",
         {"type", "line_item_name", "network", "stepback", "is_lat"}},
        {std::make_shared<RateUsImpressionEvent>(),
         "rate_us_impression",
         {"config_show_level", "config_show_session", "config_show_type"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.event->EventType(), c.type);
        EXPECT_EQ(Keys(*c.event), c.keys);
    }
    EXPECT_EQ(cases[2].event->EventData[1].second, "") << "no network is the empty text";
    // The value 6 is the fifth constructor argument but the fourth key, so arguments and keys do
    // not run in the same order.
    EXPECT_EQ(cases[3].event->EventData[3].second, "6") << "the configured level";
    EXPECT_EQ(cases[4].event->EventData[0].second, "banner") << "an unknown ad type counts as a banner";
    EXPECT_EQ(cases[4].event->EventData[4].second, "1");
    EXPECT_EQ(cases[5].event->EventData[0].second, "-1");
}

TEST_F(TrackerEvents, TheSnapshotNamesTheUserAndTheEventsOfOneMomentDiffer) {
    const GenericEvent a("a");
    const GenericEvent b("b");
    EXPECT_NE(a.Id, b.Id);
    EXPECT_EQ(a.Time, b.Time) << "the test clock stands still";
    EXPECT_EQ(a.UserId, *KivraAnalytics::Instance()->UserData().UserId);
    ASSERT_EQ(a.UserProperties.size(), 17u);
    EXPECT_EQ(a.UserProperties[0].first, "session_id");
    // The properties are a list of pairs with fixed places, here is_lat at index 3, so inserting
    // one in the middle shifts those behind it.
    EXPECT_EQ(a.UserProperties[3], (std::pair<std::string, std::optional<std::string>>{"is_lat", "0"}));
    EXPECT_EQ(a.UserProperties.back().first, "firebase_instance_id");

    KivraAnalytics::Instance()->SetAdvertisingIdentifier("00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(KivraAnalytics::Instance()->IsLAT);
    // A new event is built after the change; its is_lat went from "0" to "1" along with the
    // identifier.
    EXPECT_EQ(GenericEvent("c").UserProperties[3].second, "1");
}

TEST_F(TrackerEvents, ARepeatedKeyIsRefused) {
    GenericEvent event("e");
    // Kept outside EXPECT_THROW, so an exception on the first use of the key fails the test.
    event.AppendData({"k", 1});
    EXPECT_THROW(event.AppendData({"k", 2}), std::invalid_argument);
}

TEST_F(TrackerEvents, TheStoredFormRestoresEachClassAndDropsUnknownTags) {
    const ExtraParams extra{{"skin", std::string("gold")}, {"coins", std::int64_t{12}}};
    Events events{std::make_shared<GenericEventWithParams>("bonus", &extra),
                  std::make_shared<ImpressionEvent>(AdUnitType::Rewarded, "net", "p", 0.25, "c"),
                  std::make_shared<SessionStartEvent>(99, 4)};
    auto stored = nlohmann::ordered_json::parse(EventsToJson(events));
    EXPECT_EQ(stored[0]["App"]["SdkVersion"], "6.0.0") << "the facts of the moment it was stored travel with it";
    EXPECT_EQ(stored[0]["Device"]["Locale"], events[0]->Device().Locale);
    // A copy of the session start gets a tag that no class answers to. Four entries go in and
    // three come out: the unknown one is skipped without losing the rest.
    stored.push_back(stored[2]);
    stored[3]["$type"] = "ScriptEvent";
    const auto restored = EventsFromJson(stored.dump());
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*restored)[i]->ToJson(), events[i]->ToJson());
        // The type is compared besides the JSON because it can depend on a constructor argument:
        // an impression gives "_impression" for app-open and "rewarded_impression" for rewarded.
        EXPECT_EQ((*restored)[i]->EventType(), events[i]->EventType());
    }
    EXPECT_EQ((*restored)[1]->EventType(), "rewarded_impression");
    EXPECT_EQ((*restored)[0]->EventData[1].second, "12");
    // Valid JSON that is not a list gives no result at all, which differs from an empty list.
    EXPECT_FALSE(EventsFromJson("{}"));
}

}  // namespace
}  // namespace kivra
