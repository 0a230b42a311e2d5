/*
 * Tests server-configured rules against a level number or ad revenue, in plain functions that keep
 * no state. GroupSegmentsByEventType narrows a list to the segments worth testing;
 * ProcessLevelEvent and ProcessRevenueEvent each test one rule and return a ClientEvent carrying
 * the segment id when it passes, or nothing when it does not. Configured values arrive as text,
 * and the parsers throw rather than fall back to a default, so a caller has to expect
 * std::invalid_argument from both tests.
 */
#include "sdk/events/segment_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace kivra::segments {
namespace {

using event::v1::LevelConditionOperator;

constexpr std::int64_t kDayMilliseconds = 86'400'000;

// The result is a view into the caller's text, so it must not outlive it. The casts matter because
// std::isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The whole trimmed text must be one number: " +7 " gives 7, while "", "12abc" and a value out of
// T's range throw. std::from_chars ignores the locale, so the decimal separator is a point on
// every device.
template <class T>
T ParseNumber(std::string_view text, const char* kind) {
    auto trimmed = Trimmed(text);
    // std::from_chars accepts a leading minus but no plus.
    if (trimmed.starts_with('+')) trimmed.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The end check catches a number followed by other text: read as an int, "3.5" stops at the
    // point and is refused instead of becoming 3.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
        throw std::invalid_argument(fmt::format("'{}' is not {}", text, kind));
    return value;
}

void Log(std::string_view line) {
    engine::LogInfo(line);
}

}  // namespace

// The pointers refer to elements of the passed vector, so they hold only while that vector lives
// and is not resized.
std::vector<const event::v1::Segment*> GroupSegmentsByEventType(const std::vector<event::v1::Segment>& segments,
                                                                event::v1::EventType type) {
    std::vector<const event::v1::Segment*> selected;
    for (const auto& segment : segments) {
        if (!segment.has_event_config_set()) continue;
        const auto& rules = segment.event_config_set().events();
        // One rule of the type is enough; the same config set may also hold rules of other types.
        const bool hasType =
            std::any_of(rules.begin(), rules.end(), [type](const auto& rule) { return rule.type() == type; });
        if (hasType && segment.enabled() && segment.receivers_size() > 0) selected.push_back(&segment);
    }
    return selected;
}

// Takes a plain int because an open protobuf enum can carry a number that this build has no name
// for; such a value still shows up in the log.
std::string OperatorName(int op) {
    switch (op) {
        case event::v1::CONDITION_OPERATOR_UNSPECIFIED: return "ConditionOperatorUnspecified";
        case event::v1::CONDITION_OPERATOR_GREATER_THAN: return "ConditionOperatorGreaterThan";
        case event::v1::CONDITION_OPERATOR_LESS_THAN: return "ConditionOperatorLessThan";
        case event::v1::CONDITION_OPERATOR_EQUAL_TO: return "ConditionOperatorEqualTo";
        case event::v1::CONDITION_OPERATOR_NOT_EQUAL_TO: return "ConditionOperatorNotEqualTo";
        case event::v1::CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO: return "ConditionOperatorGreaterThanOrEqualTo";
        case event::v1::CONDITION_OPERATOR_LESS_THAN_OR_EQUAL_TO: return "ConditionOperatorLessThanOrEqualTo";
        default: return std::to_string(op);
    }
}

std::optional<event::v1::ClientEvent> ProcessLevelEvent(const std::string& segmentId, int progress,
                                                        const event::v1::Condition& condition) {
    event::v1::ClientEvent clientEvent;
    clientEvent.set_event_config_id(segmentId);
    Log(fmt::format("processing level event with condition: {} {}", OperatorName(condition.operator_()),
                    condition.value()));
    // Parsed before the operator is looked at, so a malformed value throws even when the operator
    // is unsupported.
    const int value = ParseInt(condition.value());
    struct Case {
        bool met;
        const char* words;
    };
    // Stays empty for an unsupported operator, which keeps that case apart from a supported one
    // that was tested and failed.
    std::optional<Case> check;
    switch (condition.operator_()) {
        case event::v1::CONDITION_OPERATOR_GREATER_THAN: check = Case{value > progress, "greater than"}; break;
        // With value 5 this is met from progress 6 on, as the configured value stands on the left.
        case event::v1::CONDITION_OPERATOR_LESS_THAN: check = Case{value < progress, "less than"}; break;
        case event::v1::CONDITION_OPERATOR_EQUAL_TO: check = Case{value == progress, "equal to"}; break;
        case event::v1::CONDITION_OPERATOR_NOT_EQUAL_TO: check = Case{value != progress, "not equal to"}; break;
        case event::v1::CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO:
            check = Case{value >= progress, "greater than or equal to"};
            break;
        case event::v1::CONDITION_OPERATOR_LESS_THAN_OR_EQUAL_TO:
            check = Case{value <= progress, "less than or equal to"};
            break;
        default: break;
    }
    if (!check) {
        Log("[MERROW]: Level condition is not met or not supported");
        return std::nullopt;
    }
    if (check->met) {
        Log(fmt::format("[MERROW]: Level {} condition met", check->words));
        return clientEvent;
    }
    Log(fmt::format("[MERROW]: Level {} condition not met", check->words));
    Log("Level Event: conditions are insufficient to trigger the event");
    return std::nullopt;
}

// A rule that does not yield passes for the paid impression itself and carries its revenue as the
// event's value. A yielding rule compares the revenue summed over its days with a threshold, and
// its event carries no value.
std::optional<event::v1::ClientEvent> ProcessRevenueEvent(
    const std::string& segmentId, const event::v1::EventInfo& eventInfo, const event::v1::EventConfig& config,
    bool isCallback, const std::function<double(std::int64_t days)>& revenueLastDays) {
    event::v1::ClientEvent clientEvent;
    clientEvent.set_event_config_id(segmentId);
    // Without a paid impression there is no revenue to report, so at a level finish only yielding
    // rules go on.
    if (!isCallback && !config.yield()) {
        Log("[MERROW]: Revenue event is not a callback and does not yield, triggered by on_level_finished");
        return std::nullopt;
    }
    if (!config.yield()) {
        clientEvent.mutable_value()->set_double_value(eventInfo.revenue_event_info().revenue());
        return clientEvent;
    }
    // Protobuf would otherwise hand out a default condition for the absent one instead of failing.
    if (!config.has_condition()) throw std::invalid_argument("a yielding revenue rule has no condition");
    const double sum = revenueLastDays(config.time_restriction());
    // The threshold is parsed only for the supported operator, unlike in ProcessLevelEvent, so a
    // bad value under another operator does not throw.
    if (config.condition().operator_() != event::v1::CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO) {
        Log("[MERROW]: Revenue condition is not supported");
    } else if (sum >= ParseFloat(config.condition().value())) {
        Log("[MERROW]: Revenue greater than or equal to condition met");
        return clientEvent;
    } else {
        Log("[MERROW]: Revenue greater than or equal to condition not met");
    }
    Log("[MERROW]: Revenue Event: conditions are insufficient to trigger the event");
    return std::nullopt;
}

// Times 47 hours apart give 1, and a clock set back by less than a day gives 0.
int DaysPassed(std::int64_t firstTouchMilliseconds, std::int64_t nowMilliseconds) {
    return static_cast<int>((nowMilliseconds - firstTouchMilliseconds) / kDayMilliseconds);
}

// Single precision shows after widening: "0.1" becomes about 0.10000000149.
double ParseFloat(std::string_view text) {
    return static_cast<double>(ParseNumber<float>(text, "a number"));
}

int ParseInt(std::string_view text) {
    return ParseNumber<int>(text, "a whole number");
}

// fmt supplies the shortest text that reads back the same, and only the exponent is rewritten:
// 1e16 arrives as "1e+16" and leaves as "1E+16".
std::string GeneralNumber(double value) {
    std::string text = fmt::format("{}", value);
    const auto e = text.find('e');
    if (e == std::string::npos) return text;
    // "1e-05" as the invariant culture writes it: "1E-05".
    std::string exponent = text.substr(e + 1);
    const char sign = exponent.front() == '-' ? '-' : '+';
    if (exponent.front() == '-' || exponent.front() == '+') exponent.erase(0, 1);
    // Keeps at least two exponent digits, so an exponent of 5 is written "E+05".
    if (exponent.size() < 2) exponent.insert(0, "0");
    return text.substr(0, e) + "E" + sign + exponent;
}

}  // namespace kivra::segments
