#pragma once

// The rules of server-configured segments, as plain functions over the wire messages. The protobuf headers are
// heavy: include this header in .cpp files only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "event/v1/client.pb.h"
#include "event/v1/event.pb.h"
#include "event/v1/info.pb.h"

namespace kivra::segments {

// The segments with a config set, a rule of the event's type, switched on and with at least one receiver, in order.
std::vector<const event::v1::Segment*> GroupSegmentsByEventType(const std::vector<event::v1::Segment>& segments,
                                                                event::v1::EventType type);

// "ConditionOperatorGreaterThan"; a number without a name as its digits.
std::string OperatorName(int op);

// The configured value is the left operand: a greater-than rule with value 10 is met while progress is 9 or less.
// A value that is not a 32-bit integer throws std::invalid_argument.
std::optional<event::v1::ClientEvent> ProcessLevelEvent(const std::string& segmentId, int progress,
                                                        const event::v1::Condition& condition);

// Revenue and in-app rules. revenueLastDays sums the impressions of this run within a number of days. A yielding rule
// without a condition, or with a value that is not a number, throws.
std::optional<event::v1::ClientEvent> ProcessRevenueEvent(
    const std::string& segmentId, const event::v1::EventInfo& eventInfo, const event::v1::EventConfig& config,
    bool isCallback, const std::function<double(std::int64_t days)>& revenueLastDays);

// Whole days from the first touch to now (both Unix milliseconds), truncated toward zero.
int DaysPassed(std::int64_t firstTouchMilliseconds, std::int64_t nowMilliseconds);

// Decimal texts in the invariant culture. ParseFloat reads single precision and widens it.
double ParseFloat(std::string_view text);
int ParseInt(std::string_view text);
// The general format: the shortest text that reads back the same, with an exponent such as "1E-05" when shorter.
std::string GeneralNumber(double value);

}  // namespace kivra::segments
