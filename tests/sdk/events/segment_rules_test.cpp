// The rules of server-configured segments and the stored record of the segment-event client.

#include "sdk/events/segment_rules.h"

#include <gtest/gtest.h>

#include "sdk/events/event_manager.h"
#include "tests/sdk/core/support.h"

namespace kivra {
namespace {

namespace v1 = event::v1;

// Keeps the threshold as text, because the rules parse it themselves. That lets a case hand them a
// value that is no number, or skip this helper for a condition with no value at all.
v1::Condition Condition(std::string value, v1::LevelConditionOperator op) {
    v1::Condition condition;
    condition.set_value(std::move(value));
    condition.set_operator_(op);
    return condition;
}

// The configured value is the left operand, so GREATER_THAN with "10" reads as 10 > progress:
// progress 9 meets it, 10 and 11 do not. Swapping the operands would turn the ordered cases below
// around.
TEST(SegmentRules, ALevelRuleComparesItsValueWithTheProgressOnTheLeft) {
    struct Case {
        v1::LevelConditionOperator op;
        int progress;
        bool met;
    };
    using enum v1::LevelConditionOperator;
    // UNSPECIFIED and the undeclared operator 9 are tried at progress 10, where an equality would
    // hold, to show that such an operator yields no event and does not throw.
    for (auto c : {Case{CONDITION_OPERATOR_GREATER_THAN, 9, true}, Case{CONDITION_OPERATOR_GREATER_THAN, 10, false},
                   Case{CONDITION_OPERATOR_GREATER_THAN, 11, false}, Case{CONDITION_OPERATOR_LESS_THAN, 11, true},
                   Case{CONDITION_OPERATOR_LESS_THAN, 9, false}, Case{CONDITION_OPERATOR_EQUAL_TO, 10, true},
                   Case{CONDITION_OPERATOR_NOT_EQUAL_TO, 10, false}, Case{CONDITION_OPERATOR_NOT_EQUAL_TO, 3, true},
                   Case{CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO, 10, true},
                   Case{CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO, 11, false},
                   Case{CONDITION_OPERATOR_LESS_THAN_OR_EQUAL_TO, 10, true},
                   Case{CONDITION_OPERATOR_LESS_THAN_OR_EQUAL_TO, 9, false},
                   Case{CONDITION_OPERATOR_UNSPECIFIED, 10, false}, Case{v1::LevelConditionOperator(9), 10, false}}) {
        // The result is an optional event: empty when the rule is not met, otherwise carrying the
        // segment id passed in as its event_config_id.
        const auto result = segments::ProcessLevelEvent("seg", c.progress, Condition("10", c.op));
        EXPECT_EQ(result.has_value(), c.met) << segments::OperatorName(c.op) << " at " << c.progress;
        if (result) {
            EXPECT_EQ(result->event_config_id(), "seg");
        }
    }
    EXPECT_EQ(segments::OperatorName(9), "9");
    // A threshold that cannot be read as a number is an error, unlike an unknown operator, which
    // just produces nothing.
    EXPECT_THROW(segments::ProcessLevelEvent("seg", 1, Condition("ten", CONDITION_OPERATOR_EQUAL_TO)),
                 std::invalid_argument);
    EXPECT_THROW(segments::ProcessLevelEvent("seg", 1, v1::Condition{}), std::invalid_argument) << "no value";
}

// A rule without yield depends on the pass flag, the fourth argument, and never needs the sum. A
// yielding rule ignores that flag in the cases here and compares its condition with the revenue of
// its window.
TEST(SegmentRules, RevenueRulesPassInTheirPassOrOnTheSumOfTheirWindow) {
    v1::EventInfo paid;
    paid.mutable_revenue_event_info()->set_revenue("0.004");
    v1::EventConfig plain;
    plain.set_type(v1::EVENT_TYPE_REVENUE);
    auto noSum = [](std::int64_t) { return 0.0; };
    testing::LogCapture log;
    EXPECT_FALSE(segments::ProcessRevenueEvent("seg", v1::EventInfo{}, plain, false, noSum));
    EXPECT_EQ(log.CountContaining("[MERROW]: Revenue event is not a callback and does not yield"), 1);
    const auto event = segments::ProcessRevenueEvent("seg", paid, plain, true, noSum);
    ASSERT_TRUE(event);
    // The revenue leaves as the same decimal text it came in as, despite the name double_value.
    EXPECT_EQ(event->value().double_value(), "0.004");

    v1::EventConfig yielding = plain;
    yielding.set_yield(true);
    yielding.set_time_restriction(2);
    *yielding.mutable_condition() = Condition("0.5", v1::CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO);
    // Starts at a value no window would have, so the check for 2 further down proves that the rule
    // really asked for the sum with its time_restriction as the days.
    std::int64_t asked = -1;
    // Builds the summing callback for a fixed total. The comma expression first records the days
    // asked for, then returns the total, which is captured by value because the outer call has
    // ended by then.
    auto sum = [&asked](double total) { return [&asked, total](std::int64_t days) { return asked = days, total; }; };
    // Here the sum stands on the left, the reverse of a level rule: 0.5 >= 0.5 passes, and 0.49 >=
    // 0.5 fails even in the rule's own pass.
    EXPECT_TRUE(segments::ProcessRevenueEvent("seg", paid, yielding, false, sum(0.5)));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(segments::ProcessRevenueEvent("seg", paid, yielding, true, sum(0.49)));
    // A sum of 9 is well above 0.5, so the refusal comes from the operator, which is logged as
    // unsupported instead of being evaluated.
    yielding.mutable_condition()->set_operator_(v1::CONDITION_OPERATOR_GREATER_THAN);
    EXPECT_FALSE(segments::ProcessRevenueEvent("seg", paid, yielding, true, sum(9)));
    EXPECT_EQ(log.CountContaining("[MERROW]: Revenue condition is not supported"), 1);
    yielding.clear_condition();
    EXPECT_THROW(segments::ProcessRevenueEvent("seg", paid, yielding, true, sum(9)), std::invalid_argument);
}

TEST(SegmentRules, OnlyEnabledSegmentsWithReceiversAndARuleOfTheTypeAreEvaluated) {
    // Calling mutable_event_config_set() marks the field as present even with no events added; set
    // = false leaves it absent, which is the "bare" case.
    auto segment = [](std::string id, bool enabled, int receivers, std::vector<v1::EventType> types, bool set = true) {
        v1::Segment s;
        s.set_id(std::move(id));
        s.set_enabled(enabled);
        for (int i = 0; i < receivers; ++i) s.add_receivers();
        if (set) s.mutable_event_config_set();
        for (auto type : types) s.mutable_event_config_set()->add_events()->set_type(type);
        return s;
    };
    // Each rejected segment fails for one reason: disabled, no receivers, only a rule of another
    // type, or no rule set. Segment "a" has its level rule second, so the whole set has to be
    // searched. The survivors keep the order they have here.
    const std::vector<v1::Segment> held{segment("a", true, 1, {v1::EVENT_TYPE_REVENUE, v1::EVENT_TYPE_LEVEL}),
                                        segment("off", false, 1, {v1::EVENT_TYPE_LEVEL}),
                                        segment("deaf", true, 0, {v1::EVENT_TYPE_LEVEL}),
                                        segment("other", true, 2, {v1::EVENT_TYPE_REVENUE}),
                                        segment("bare", true, 1, {}, false),
                                        segment("b", true, 3, {v1::EVENT_TYPE_LEVEL})};
    std::vector<std::string> ids;
    for (const auto* s : segments::GroupSegmentsByEventType(held, v1::EVENT_TYPE_LEVEL)) ids.push_back(s->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
}

TEST(SegmentRules, NumbersAndDays) {
    constexpr std::int64_t day = EventManager::AdManager::day;
    // Days are whole elapsed days, rounded down: one unit short of a day still counts as 0.
    EXPECT_EQ(segments::DaysPassed(1000, 1000 + day - 1), 0);
    EXPECT_EQ(segments::DaysPassed(1000, 1000 + 3 * day), 3);
    EXPECT_EQ(segments::GeneralNumber(0.004), "0.004");
    // Small values switch to an exponent with a capital E and at least two digits, while 0.004
    // stays in plain decimal form.
    EXPECT_EQ(segments::GeneralNumber(1e-05), "1E-05");
    EXPECT_EQ(segments::GeneralNumber(2.5), "2.5");
    EXPECT_FLOAT_EQ(segments::ParseFloat(" 0.5 "), 0.5);
    // 0.1f widened to double differs from the double 0.1, so a parser working in double precision
    // would fail here.
    EXPECT_DOUBLE_EQ(segments::ParseFloat("0.1"), static_cast<double>(0.1f)) << "read in single precision";
    EXPECT_THROW(segments::ParseFloat("0,5"), std::invalid_argument);
    // The number does not fit in 32 bits; it is refused instead of being wrapped or cut.
    EXPECT_THROW(segments::ParseInt("99999999999"), std::invalid_argument);

    EventManager::AdManager ads;
    std::int64_t now = 10 * day;
    ads.Add(0.25, now - day);
    ads.Add(0.5, now - 1);
    auto clock = [&now] { return now; };
    // An entry counts while its age is strictly below the window: an age of exactly one day is
    // outside 1 day but inside 2, giving 0.25 + 0.5 = 0.75. A window of 0 days holds nothing, not
    // even the entry one unit old.
    EXPECT_DOUBLE_EQ(ads.GetRevenueLastXDays(1, clock), 0.5) << "the older one is exactly a day old";
    EXPECT_DOUBLE_EQ(ads.GetRevenueLastXDays(2, clock), 0.75);
    EXPECT_DOUBLE_EQ(ads.GetRevenueLastXDays(0, clock), 0);
}

TEST(SegmentRecord, IsOneCompactObjectOfThePublicFields) {
    EventManager::Metadata record;
    record.Progress = 7;
    record.LevelsFailed = 2;
    record.LastLevelStatus = true;
    record.AdManager.Add(0.5, 1);
    // The text has a fixed key order and no spaces. The entry given to Add appears nowhere in it,
    // and _total_revenue stays 0, so adding an entry does not touch the stored totals.
    EXPECT_EQ(record.ToJson(),
              R"({"Progress":7,"CurrentLevelId":0,"AdManager":{"_total_revenue":0,"_total_ads_shown":0,)"
              R"("_total_ads_clicked":0},"IapManager":{"_total_iap":0},"LevelsFailed":2,"LevelsCompleted":0,)"
              R"("LastLevelStatus":true})");
    // Keys missing from the stored text keep their defaults and the unknown "x" is skipped, so a
    // record with other fields still loads.
    const auto back = EventManager::Metadata::FromJson(R"({"Progress":3,"AdManager":{"_total_ads_shown":4},"x":1})");
    EXPECT_EQ(back.Progress, 3);
    EXPECT_EQ(back.AdManager._total_ads_shown, 4);
    EXPECT_EQ(back.LevelsFailed, 0);
    EXPECT_TRUE(back.AdManager.Ads().empty());
    // Broken text and a value of the wrong type both throw, so a caller has to handle the failure
    // and cannot mistake it for an empty record.
    EXPECT_THROW(EventManager::Metadata::FromJson("{nope"), std::exception);
    EXPECT_THROW(EventManager::Metadata::FromJson(R"({"Progress":"three"})"), std::exception);
}

}  // namespace
}  // namespace kivra
