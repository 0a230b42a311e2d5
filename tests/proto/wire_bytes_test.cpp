// Byte examples of every schema, written and read back. The bytes are what the servers send and expect, so a
// wrong number, type or label in a schema shows here as a wrong byte.

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "analytics/analytics.pb.h"
#include "app/v1/app.pb.h"
#include "event/v1/client.pb.h"
#include "event/v1/domain.pb.h"
#include "event/v1/event.pb.h"
#include "event/v1/info.pb.h"
#include "event/v1/interceptor.pb.h"
#include "event/v1/schedule.pb.h"
#include "event/v1/view.pb.h"
#include "game/v1/resources/store.pb.h"
#include "game/v1/services/currency.pb.h"
#include "game/v1/services/time.pb.h"
#include "gameconfig/config/v3/resources/config.pb.h"
#include "gameconfig/config/v3/resources/gdpr.pb.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "gameconfig/config/v3/services/config.pb.h"
#include "gameconfig/config/v4/resources/config.pb.h"
#include "gameconfig/config/v4/services/config.pb.h"
#include "gameconfig/config/v5/resources/config.pb.h"
#include "gameconfig/config/v5/resources/kavash.pb.h"
#include "gameconfig/config/v5/services/config.pb.h"
#include "gameconfig/config/v6/resources/config.pb.h"
#include "gameconfig/config/v6/resources/kavash.pb.h"
#include "gameconfig/config/v6/services/config.pb.h"
#include "gameconfig/country/v1/country.pb.h"
#include "gameconfig/crosspromo/v1/services/promo.pb.h"
#include "gameconfig/exchange/v1/exchange.pb.h"
#include "gameconfig/gdpr/v1/services/gdpr.pb.h"
#include "gameconfig/postinit/v1/services/postinit.pb.h"
#include "gameconfig/postinit/v2/services/postinit.pb.h"
#include "gameconfig/stepback/v1/resources/config.pb.h"
#include "gameconfig/stepback/v1/services/config_service.pb.h"
#include "gameconfig/stepback/v2/resources/config.pb.h"
#include "gameconfig/stepback/v2/services/config_service.pb.h"
#include "vantor/v1/resources/app.pb.h"
#include "vantor/v1/resources/cloudbuild.pb.h"
#include "vantor/v1/services/app.pb.h"
#include "vantor/v1/services/cloudbuild.pb.h"

namespace {

using google::protobuf::Message;

namespace v3 = gameconfig::v3::config::resources;
namespace v4 = gameconfig::v4::config::resources;
namespace v5 = gameconfig::v5::config::resources;
namespace v6 = gameconfig::v6::config::resources;
namespace v6s = gameconfig::v6::config::services;
namespace sb1 = gameconfig::v1::stepback::resources;
namespace sb1s = gameconfig::v1::stepback::services;
namespace sb2 = gameconfig::v2::stepback::resources;
namespace sb2s = gameconfig::v2::stepback::services;
namespace pi1 = gameconfig::v1::postinit::services;
namespace pi2 = gameconfig::v2::postinit::services;
namespace ev = event::v1;
namespace vantor = lumo::vantor::proto::v1::resources;
namespace vantors = lumo::vantor::proto::v1::services;
namespace store = okapo::game::v1::store::resources;
namespace currency = okapo::game::v1::store::services;
namespace status = okapo::game::v1::store::enums;

using Factory = std::function<std::unique_ptr<Message>()>;

// Returns a factory, not a message, so each call builds a fresh M and the two tests share no
// state. M is named by the caller and Fill is deduced; a generic lambda taking auto& then sees the
// concrete type and can use its setters.
template <class M, class Fill>
Factory Make(Fill fill) {
    // The fill is captured by copy, since the factory outlives the argument passed in. It is const
    // inside this lambda, so a fill declared mutable would not compile.
    return [fill] {
        auto message = std::make_unique<M>();
        fill(*message);
        // The caller owns the result and sees only the base class, which lets one table hold
        // examples of unrelated schemas.
        return std::unique_ptr<Message>(std::move(message));
    };
}

// Overload for a message left at its defaults. It serves examples that write no bytes at all, and
// the refused inputs, where only the type to parse into matters.
template <class M>
Factory Make() {
    return Make<M>([](M&) {});
}

// Reaches the unknown fields through reflection, so it works for every message type here and for
// nested messages too. Examples use it to build what parsing must produce for a number or wire
// type the schema does not have: AddVarint(6, 1) writes 30 01, because 6 shifted left by 3 with
// wire type 0 is hex 30.
google::protobuf::UnknownFieldSet& Unknown(Message& message) {
    return *message.GetReflection()->MutableUnknownFields(&message);
}

// Many bit patterns are NaN, so the exact bits are fixed here to give one expected form.
// Fixed-width values go out little-endian, hence 00*6 F8 7F in the table.
constexpr double kQuietNaN = std::bit_cast<double>(uint64_t{0x7FF8000000000000});
// Single-precision counterpart, written as 00 00 C0 7F.
constexpr float kQuietNaNf = std::bit_cast<float>(uint32_t{0x7FC00000});
// AddFixed32 takes raw bits, not a float. 1.5F is 3FC00000, which appears in the table as 00 00 C0
// 3F.
constexpr uint32_t kOnePointFiveBits = std::bit_cast<uint32_t>(1.5F);
// The smallest value that needs six varint bytes: five bytes carry 35 bits, so bit 35 spills into
// a sixth and gives 80 80 80 80 80 01. It also does not fit in 32 bits, so a field declared too
// narrow would lose it.
constexpr int64_t k2To35 = int64_t{1} << 35;
// This and the next four numbers are cast to enum types that have no name for them. The parsed
// field has to hold the number itself; if it ended up among the unknown fields instead, SameFields
// would report a difference. When a schema gives one of them a name, pick another number, or the
// example no longer tests this case.
constexpr int kUnnamedNetwork = 4;
constexpr int kUnnamedPlatform = 3;
// Also above 127, so it takes two varint bytes: 300 is 2 * 128 + 44, written low group first as AC
// 02.
constexpr int kUnnamedCountry = 300;
constexpr int kUnnamedStatus = 7;
constexpr int kUnnamedReceiverNetwork = 9;
constexpr char kZeroGuid[] = "00000000-0000-0000-0000-000000000000";

// Bytes as the table writes them: hex pairs, 'text' for its UTF-8 bytes, and XX*N for N times the byte XX.
std::string Bytes(std::string_view notation) {
    // Scans left to right, with one branch for each kind of token. The notation is trusted to be
    // well formed: quotes come in pairs and a hex byte has both its digits.
    std::string bytes;
    size_t at = 0;
    while (at < notation.size()) {
        if (notation[at] == ' ') {
            ++at;
        } else if (notation[at] == '\'') {
            // The search starts behind the opening quote, or it would find that one again. There
            // is no escape, so quoted text cannot itself contain a quote.
            size_t end = notation.find('\'', at + 1);
            bytes += notation.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            // Base 16 is given explicitly because the digits carry no 0x prefix. The value is 0 to
            // 255 and the cast keeps its low eight bits, whether or not char is signed.
            char byte = static_cast<char>(std::stoi(std::string(notation.substr(at, 2)), nullptr, 16));
            at += 2;
            // A pair without a star stands for one byte, so the append below handles both forms.
            int times = 1;
            if (at < notation.size() && notation[at] == '*') {
                // The count is decimal and runs to the next space. In FF*9 01 the 9 is the count,
                // and 01 is read as a byte of its own on a later pass.
                size_t end = notation.find(' ', at);
                times = std::stoi(std::string(notation.substr(at + 1, end - at - 1)));
                // A count that ends the notation has no space behind it, so find returns npos. The
                // substr above then takes what is left, and the scan moves to the end.
                at = end == std::string_view::npos ? notation.size() : end;
            }
            // FF*9 01 becomes nine FF bytes and a 01, which is the ten-byte varint of a 64-bit -1:
            // nine groups of seven bits, then the one bit that remains.
            bytes.append(times, byte);
        }
    }
    return bytes;
}

// Both sides of a comparison go through this, so a failure prints readable hex pairs, and the
// shorthand used in an example makes no difference to the result.
std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // The element type has to be unsigned. With a signed char the byte FF would be -1, and
    // shifting it would give a negative index into kDigits.
    for (unsigned char byte : bytes) {
        if (!hex.empty()) hex += ' ';
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// Map entries come out sorted by key, so that a map of several entries has one expected form.
std::string Write(const Message& message) {
    std::string bytes;
    {
        // The inner block matters. The coded stream buffers its output and settles the string's
        // final length when it is destroyed, so both streams must be gone before bytes is
        // returned. They are destroyed in reverse order, the coded stream before the one it writes
        // to.
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        // Has to be set before serializing; without it the order of map entries may differ from
        // one run to the next.
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return bytes;
}

// Compares through reflection, unknown fields included, and tells an empty submessage from an
// absent one. It finds negative zero equal to zero, so the sign of a zero is checked only by
// comparing bytes.
bool SameFields(const Message& a, const Message& b) {
    // Declared before the differencer, which keeps only a pointer to it and so must be destroyed
    // first.
    google::protobuf::util::DefaultFieldComparator comparator;
    // NaN is unequal to itself by default, so without this the NaN examples would fail although
    // they were read correctly.
    comparator.set_treat_nan_as_equal(true);
    google::protobuf::util::MessageDifferencer differencer;
    differencer.set_field_comparator(&comparator);
    return differencer.Compare(a, b);
}

// One row of the table, used by both the writing and the reading test. The views point at string
// literals, so nothing here owns text; a view of a temporary string would dangle.
struct Example {
    std::string_view name;
    // Called once in each test. The message it returns is both what gets written and the reference
    // that parsed input is compared with.
    Factory build;
    // What the built message writes, and what it reads back as.
    std::string_view written;
    // Other bytes that read as the built message, where they differ from what it writes.
    std::string_view read = {};
};

// Built on first use and then shared by the tests. To check or add a row, work out each key as the
// field number times 8 plus the wire type: 0 for varint, 1 for eight bytes, 2 for
// length-delimited, 5 for four bytes. So 12 is field 2 with a length, and 07 behind it says that
// seven bytes follow.
const std::vector<Example>& Examples() {
    static const std::vector<Example> examples = {
        // Game configuration v6.
        {"config request with only os", Make<v6s::GetConfigRequest>([](auto& m) { m.set_os("android"); }),
         "12 07 'android'"},
        {"config request disk spaces take two-byte keys", Make<v6s::GetConfigRequest>([](auto& m) {
             // One key byte has room for numbers up to 15. This is field 18, so its key is 18 * 8
             // + 2 = 146, written as 92 01.
             m.set_free_diskpace("-1");
             m.set_total_diskspace("-1");
         }),
         "92 01 02 '-1' 9A 01 02 '-1'"},
        {"config request stepback fields and the advertising id last", Make<v6s::GetConfigRequest>([](auto& m) {
             // Set first but written last: known fields go out by ascending number, whatever the
             // order of the setters, and this one is field 21 (AA 01).
             m.set_advertising_id("a");
             m.set_stepback_config_id(99);
             m.set_eligible_for_stepback_sampling(true);
             m.set_is_tablet(true);
         }),
         "48 63 50 01 60 01 AA 01 01 'a'"},
        {"game config: the later of two entries wins, a missing value is empty", Make<v6::GameConfig>([](auto& m) {
             (*m.mutable_values())["a"] = "new";
             (*m.mutable_values())["k"] = "";
         }),
         "0A 08 0A 01 'a' 12 03 'new' 0A 05 0A 01 'k' 12 00",
         "0A 08 0A 01 'a' 12 03 'old' 0A 08 0A 01 'a' 12 03 'new' 0A 03 0A 01 'k'"},
        {"config reply keeps an empty stepback and a newer server's field", Make<v6::Config>([](auto& m) {
             // Calling the mutable accessor is enough to make a submessage present, and a present
             // empty one still takes its key and a zero length, 12 00.
             m.mutable_stepback();
             m.add_thresholds();
             // The other input has this field in front. After parsing it moves behind the known
             // fields, which is why the bytes written back differ from the bytes read.
             Unknown(m).AddVarint(6, 1);
         }),
         "12 00 2A 00 30 01", "30 01 2A 00 12 00"},
        {"threshold texts", Make<v6::Threshold>([](auto& m) {
             m.set_percentile("50");
             m.set_value("1.25");
         }),
         "0A 02 '50' 12 04 '1.25'"},
        {"stepback v2 step with a text floor, sampled", Make<sb2::Config>([](auto& m) {
             auto& step = *m.add_banner_cpm_thresholds();
             // The step is 08 01 plus 12 04 and four characters, eight bytes together, hence the
             // 08 behind the outer 0A.
             step.set_stepback(1);
             // The floor is text in this version; the v1 step has a double under the same number
             // 2, so the two encodings cannot be read as each other.
             step.set_cpm("1.25");
             m.set_sampled(true);
         }),
         "0A 08 08 01 12 04 '1.25' 20 01"},
        {"opt-in default set after a failed fetch", Make<v3::Optin>([](auto& m) {
             m.add_configs();
             m.add_texts();
         }),
         "12 00 1A 00"},
        {"opt-in config with present empty data", Make<v3::OptinConfig>([](auto& m) { m.mutable_data(); }), "0A 00"},
        {"opt-in button option -1 is not zigzag", Make<v3::DataButton>([](auto& m) { m.set_option(-1); }),
         "08 FF*9 01"},
        {"consent with present empty texts", Make<v3::ConsentResponse>([](auto& m) { m.mutable_localization(); }),
         "0A 00"},
        {"consent texts: two-byte keys, number 39 stays unknown and goes last", Make<v3::Localization>([](auto& m) {
             m.set_initial_text_ads_consent("a");
             m.set_warning_title("b");
             // Number 39 is lower than 51, the number of the warning title (9A 03), yet it is
             // written after it: the known fields come first and the unknown ones follow as a
             // block.
             Unknown(m).AddLengthDelimited(39, "c");
         }),
         "82 01 01 'a' 9A 03 01 'b' BA 02 01 'c'", "BA 02 01 'c' 9A 03 01 'b' 82 01 01 'a'"},

        // Post-init v2 and the small game-config services.
        {"post-init first event timestamp of 2^35",
         Make<pi2::PostInitRequest>([](auto& m) { m.set_first_event_timestamp(k2To35); }), "A0 01 80 80 80 80 80 01"},
        {"conversion request float sum and level count", Make<pi2::GetConversionValueRequest>([](auto& m) {
             // Wire type 5, four bytes: 22 * 8 + 5 = 181 gives the key B5 01, and 0.5F is 3F000000
             // with its low byte first. A double would have the key B1 01 and eight bytes.
             m.set_sum_revenue(0.5F);
             m.set_level_events(3);
         }),
         "B5 01 00 00 00 3F E8 01 03"},
        {"conversion request in-app fields", Make<pi2::GetConversionValueRequest>([](auto& m) {
             // The key is 31 * 8 + 5 = 253, or FD 01. The currency is field 32, which takes the
             // second key byte to 02: 258 is 82 02.
             m.set_sum_iap_revenue(0.5F);
             m.set_iap_currency("USD");
         }),
         "FD 01 00 00 00 3F 82 02 03 'USD'"},
        {"conversion value -1", Make<pi2::ConversionValue>([](auto& m) { m.set_value(-1); }), "08 FF*9 01"},
        {"post-init reply from a newer server", Make<pi2::Nothing>([](auto& m) { Unknown(m).AddVarint(1, 1); }),
         "08 01"},
        {"country request is empty", Make<gameconfig::v1::country::services::FindMeRequest>(), ""},
        {"country reply", Make<gameconfig::v1::country::services::FindMeResponse>([](auto& m) { m.set_country("DE"); }),
         "0A 02 'DE'"},
        {"declined consent writes fields 1 and 3",
         Make<gameconfig::v1::gdpr::services::GiveConsentRequest>([](auto& m) {
             m.set_advertising_id(kZeroGuid);
             // Fields left at their defaults write nothing, so the key of field 3 (1A) follows
             // straight after the text of field 1.
             m.set_app_bundle_id("b");
         }),
         "0A 24 '00000000-0000-0000-0000-000000000000' 1A 01 'b'"},
        {"exchange request", Make<gameconfig::v1::exchange::services::ConvertRequest>([](auto& m) {
             m.set_currency("EUR");
             m.set_revenue("1.5");
         }),
         "0A 03 'EUR' 12 03 '1.5'"},
        {"cross-promotion request with every field",
         Make<gameconfig::v1::crosspromo::services::GetAdRequest>([](auto& m) {
             // Every field gets its own letter, so two swapped numbers show up as swapped letters.
             // With equal values such a mistake would go unnoticed.
             m.set_advertising_id("a");
             m.set_app_bundle_id("b");
             m.set_os("c");
             m.set_build_number("d");
             m.set_app_bundle_version("e");
             m.set_sdk_version("f");
             m.set_device_id("g");
             m.set_game_id("h");
             m.set_user_id("i");
             m.set_sk_ad_network_version("j");
             m.set_source_app_id("k");
         }),
         "0A 01 'a' 12 01 'b' 1A 01 'c' 22 01 'd' 2A 01 'e' 32 01 'f' 3A 01 'g' 42 01 'h' 4A 01 'i' 52 01 'j' 5A 01 "
         "'k'"},
        {"cross-promotion reply with every field",
         Make<gameconfig::v1::crosspromo::services::GetAdResponse>([](auto& m) {
             m.set_signature("a");
             m.set_campaign_id("b");
             m.set_sk_ad_network_id("c");
             m.set_nonce("d");
             m.set_timestamp("e");
             // The reply numbers its fields on its own: the source app id is 6 here and 11 in the
             // request, and the network version is 8 here and 10 there.
             m.set_source_app_id("f");
             m.set_target_app_id("g");
             m.set_sk_ad_network_version("h");
         }),
         "0A 01 'a' 12 01 'b' 1A 01 'c' 22 01 'd' 2A 01 'e' 32 01 'f' 3A 01 'g' 42 01 'h'"},

        // Tracker.
        {"tracker event with unsigned first timestamp, data and an empty device", Make<analyticspb::Event>([](auto& m) {
             m.set_id("e");
             m.set_timestamp(1);
             // The largest unsigned value fills all ten varint bytes, the same bytes as a signed
             // -1. An unsigned 32-bit field would cut it down to FF FF FF FF 0F.
             m.set_firsteventtimestamp(std::numeric_limits<uint64_t>::max());
             (*m.mutable_eventdata())["a"] = "1";
             m.mutable_device();
         }),
         "0A 01 'e' 18 01 28 FF*9 01 3A 06 0A 01 'a' 12 01 '1' 4A 00"},
        {"tracker event user properties, app, attribution and location", Make<analyticspb::Event>([](auto& m) {
             (*m.mutable_userproperties())["k"] = "v";
             // Each nested message gets its own key and length: 52 03 opens field 10 with three
             // bytes, and 2A 01 'g' inside it is the game id.
             m.mutable_appinfo()->set_gameid("g");
             m.mutable_attribution()->set_trackertoken("t");
             m.mutable_location()->set_country("c");
         }),
         "42 06 0A 01 'k' 12 01 'v' 52 03 2A 01 'g' 5A 03 42 01 't' 62 03 0A 01 'c'"},
        {"tracker device's last field", Make<analyticspb::Device>([](auto& m) { m.set_ipaddress("i"); }), "52 01 'i'"},
        {"tracker batch of one empty event", Make<analyticspb::Events>([](auto& m) { m.add_events(); }), "0A 00"},
        {"tracker reply", Make<analyticspb::EventResponse>([](auto& m) { m.set_success(true); }), "08 01"},

        // Segment events.
        {"condition", Make<ev::Condition>([](auto& m) {
             m.set_value("5");
             // The accessor ends in an underscore because operator is a C++ keyword.
             m.set_operator_(ev::CONDITION_OPERATOR_GREATER_THAN);
         }),
         "0A 01 '5' 10 01"},
        {"parameter value with no member", Make<ev::ParameterValue>(), ""},
        {"parameter value with empty text", Make<ev::ParameterValue>([](auto& m) { m.set_string_value(""); }), "0A 00"},
        {"parameter value with int 0", Make<ev::ParameterValue>([](auto& m) { m.set_int_value(0); }), "18 00"},
        {"parameter value with decimal text", Make<ev::ParameterValue>([](auto& m) { m.set_double_value("0.0123"); }),
         "12 06 '0.0123'"},
        {"event info with empty level member", Make<ev::EventInfo>([](auto& m) { m.mutable_level_event_info(); }),
         "0A 00"},
        {"event info cleared by setting the other member to none", Make<ev::EventInfo>([](auto& m) {
             m.mutable_level_event_info();
             // Setting any member of a oneof first clears whichever member is held. With a null
             // pointer nothing takes its place, so the level member is gone and no bytes are left.
             m.set_allocated_revenue_event_info(nullptr);
         }),
         ""},
        {"event info: two level members merge", Make<ev::EventInfo>([](auto& m) {
             // The second call returns the same submessage. The other input sends field 1 twice,
             // with 08 01 and then 10 02, and the parser merges the two into one message of four
             // bytes instead of keeping only the last.
             m.mutable_level_event_info()->set_level_progress(1);
             m.mutable_level_event_info()->set_level(2);
         }),
         "0A 04 08 01 10 02", "0A 02 08 01 0A 02 10 02"},
        {"event info: the last member wins and starts empty",
         Make<ev::EventInfo>([](auto& m) { m.mutable_revenue_event_info()->set_level_progress(5); }), "12 02 08 05",
         "0A 02 08 01 12 02 08 05"},
        {"level info progress -1", Make<ev::LevelEventInfo>([](auto& m) { m.set_level_progress(-1); }), "08 FF*9 01"},
        {"segment with an empty receiver, enabled", Make<ev::Segment>([](auto& m) {
             m.add_receivers();
             m.set_enabled(true);
         }),
         "2A 00 38 01"},
        {"segment with a newer schema's field 10", Make<ev::Segment>([](auto& m) {
             m.set_id("s");
             // Field 10 as a varint has the key 50. It comes first in the other input and last
             // when written.
             Unknown(m).AddVarint(10, 1);
         }),
         "0A 01 's' 50 01", "50 01 0A 01 's'"},
        {"level rule", Make<ev::EventConfig>([](auto& m) {
             m.set_type(ev::EVENT_TYPE_LEVEL);
             // In the expected bytes the quoted '10' is two characters, while the bare 10 behind
             // it is the key of field 2. The condition is therefore 0A 02, two text bytes and 10
             // 05, six bytes in all.
             m.mutable_condition()->set_value("10");
             m.mutable_condition()->set_operator_(ev::CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO);
         }),
         "38 01 4A 06 0A 02 '10' 10 05"},
        {"revenue rule that yields", Make<ev::EventConfig>([](auto& m) {
             m.set_time_restriction(7);
             m.set_type(ev::EVENT_TYPE_REVENUE);
             m.set_yield(true);
         }),
         "20 07 38 04 40 01"},
        {"receiver network with a type the schema does not name", Make<ev::ReceiverNetwork>([](auto& m) {
             // The cast is needed because the setter takes the enum type, which has no constant
             // for this number.
             m.set_network_type(static_cast<ev::ReceiverNetworkType>(kUnnamedReceiverNetwork));
         }),
         "08 09"},
        {"segment fetch for android", Make<ev::GetSegmentsRequest>([](auto& m) {
             m.set_app_bundle_id("b");
             m.set_platform(ev::PLATFORM_ANDROID);
         }),
         "0A 01 'b' 10 01"},
        {"segment list with a field the schema does not know", Make<ev::GetSegmentsResponse>([](auto& m) {
             m.add_segments();
             Unknown(m).AddLengthDelimited(2, "x");
         }),
         "0A 00 12 01 'x'"},
        {"trigger with empty customer data and metadata", Make<ev::TriggerRequest>([](auto& m) {
             m.set_app_bundle_id("b");
             m.set_segment_id("s");
             m.mutable_customerdata();
             m.mutable_event_metadata();
         }),
         "0A 01 'b' 1A 01 's' 2A 00 32 00"},
        {"trigger event with a revenue value", Make<ev::TriggerRequest>([](auto& m) {
             // The event is 0A 01 's' plus 12 03 around 12 01 '1', eight bytes, hence 22 08. The
             // revenue is text in member 2 of the parameter value.
             auto& event = *m.add_events();
             event.set_event_config_id("s");
             event.mutable_value()->set_double_value("1");
             m.mutable_customerdata()->mutable_id()->set_gaid("g");
             m.mutable_event_metadata()->set_created_at(1);
         }),
         "22 08 0A 01 's' 12 03 12 01 '1' 2A 05 0A 03 12 01 'g' 32 02 08 01"},
        {"flat event record: the map sits between fields 4 and 7", Make<ev::Model>([](auto& m) {
             m.set_created_at(1);
             (*m.mutable_data())["a"] = "1";
             // Map entries are written at the place of the map's own field number, so field 6 (32)
             // comes before this field 7 (3A) even though maps are encoded as repeated messages.
             m.set_device_id("d");
         }),
         "20 01 32 06 0A 01 'a' 12 01 '1' 3A 01 'd'"},
        {"flat event record's misspelt advertising id", Make<ev::Model>([](auto& m) { m.set_advertisting_id("a"); }),
         "52 01 'a'"},
        {"bounded context with an empty segment", Make<ev::InterceptorBoundedContext>([](auto& m) {
             m.set_id("x");
             m.mutable_segment();
             m.set_created_at(2);
         }),
         "0A 01 'x' 12 00 28 02"},
        {"bounded context's receiver network",
         Make<ev::InterceptorBoundedContext>([](auto& m) { m.mutable_receiver_network(); }), "3A 00"},
        {"receiver to add", Make<ev::AddReceiverNetworkOperation>([](auto& m) { m.mutable_receiver_network(); }),
         "0A 00"},
        {"receiver to delete is field 4",
         Make<ev::DeleteReceiverNetworkOperation>([](auto& m) { m.mutable_receiver_network(); }), "22 00"},
        {"receiver to delete reads field 1 as unknown",
         Make<ev::DeleteReceiverNetworkOperation>([](auto& m) { Unknown(m).AddLengthDelimited(1, ""); }), "0A 00"},
        {"update that disables", Make<ev::UpdateSegmentRequest>([](auto& m) { m.mutable_disable_segment(); }), "22 00"},
        {"update that removes a receiver on android", Make<ev::UpdateSegmentRequest>([](auto& m) {
             m.set_platform(ev::PLATFORM_ANDROID);
             m.mutable_remove_receiver_network();
         }),
         "18 01 3A 00"},
        {"update: the later operation wins",
         Make<ev::UpdateSegmentRequest>([](auto& m) { m.mutable_enable_segment(); }), "2A 00", "22 00 2A 00"},
        {"update cleared by setting another operation to none", Make<ev::UpdateSegmentRequest>([](auto& m) {
             m.mutable_enable_segment();
             // The null pointer is for a different member than the one set, and still empties the
             // whole oneof.
             m.set_allocated_add_receiver_network(nullptr);
         }),
         ""},
        {"update of a segment id", Make<ev::UpdateSegmentRequest>([](auto& m) { m.set_segment_id("a"); }), "0A 01 'a'"},
        {"segment list of two empty segments", Make<ev::ListSegmentsResponse>([](auto& m) {
             // Elements of a repeated message field are written one by one, each with its own key
             // and length, so two empty ones remain countable.
             m.add_segments();
             m.add_segments();
         }),
         "0A 00 0A 00"},
        {"segments of one app", Make<ev::ListSegmentsByBundleIdRequest>([](auto& m) { m.set_bundle_id("b"); }),
         "0A 01 'b'"},
        {"schedule with an empty segment", Make<ev::ScheduleRequest>([](auto& m) { m.mutable_segment(); }), "0A 00"},
        {"schedule date", Make<ev::ScheduleRequest>([](auto& m) { m.set_date("d"); }), "12 01 'd'"},
        {"empty reply keeps what it does not know", Make<ev::CreateSegmentResponse>([](auto& m) {
             // The schema has no field for either number. Both are kept in the order they were
             // added, whatever their wire type.
             Unknown(m).AddLengthDelimited(1, "x");
             Unknown(m).AddVarint(2, 1);
         }),
         "0A 01 'x' 10 01"},

        // Legacy game configuration.
        {"stepback v1 step with a double floor", Make<sb1::CPMThreshold>([](auto& m) {
             m.set_stepback(1);
             // Wire type 1, eight bytes with the low byte first: 0.5 is 3FE0000000000000, so the
             // two bytes that are not zero come last.
             m.set_cpm(0.5);
         }),
         "08 01 11 00 00 00 00 00 00 E0 3F"},
        {"stepback v1 negative zero is written", Make<sb1::CPMThreshold>([](auto& m) { m.set_cpm(-0.0); }),
         "11 00*7 80"},
        {"stepback v1 NaN is written", Make<sb1::CPMThreshold>([](auto& m) { m.set_cpm(kQuietNaN); }), "11 00*6 F8 7F"},
        {"stepback v1 floor sent as text stays unknown",
         Make<sb1::CPMThreshold>([](auto& m) { Unknown(m).AddLengthDelimited(2, "1"); }), "12 01 '1'"},
        {"stepback v1 reply with an empty config",
         Make<sb1s::GetStepbackConfigResponse>([](auto& m) { m.mutable_config(); }), "0A 00"},
        {"stepback v1 creation with an empty config",
         Make<sb1s::CreateStepbackConfigRequest>([](auto& m) { m.mutable_config(); }), "22 00"},
        {"stepback v2 request by config id", Make<sb2s::GetStepbackConfigRequest>([](auto& m) { m.set_config_id(5); }),
         "50 05"},
        {"stepback v2 reply: a config sent twice merges", Make<sb2s::GetStepbackConfigResponse>([](auto& m) {
             // The other input sends the config in two parts, the sampled flag first and the empty
             // threshold second. Merged and written by field number, the threshold (0A 00) comes
             // before the flag (20 01).
             m.mutable_config()->add_banner_cpm_thresholds();
             m.mutable_config()->set_sampled(true);
         }),
         "0A 04 0A 00 20 01", "0A 02 20 01 0A 02 0A 00"},
        {"stepback v2 creation with an empty config",
         Make<sb2s::CreateStepbackConfigRequest>([](auto& m) { m.mutable_config(); }), "22 00"},
        {"post-init v1 session number", Make<pi1::PostInitRequest>([](auto& m) { m.set_session_number(1); }),
         "A8 01 01"},
        {"post-init v1 reads any non-zero varint as true",
         Make<pi1::PostInitRequest>([](auto& m) { m.set_is_tablet(true); }), "58 01", "58 02"},
        {"post-init v1 keeps conversion fields as unknown", Make<pi1::PostInitRequest>([](auto& m) {
             m.set_advertising_id("a");
             // Later schemas use number 22 for a float sum. This request does not know it, so the
             // four bytes are kept as raw bits and written behind field 1.
             Unknown(m).AddFixed32(22, kOnePointFiveBits);
         }),
         "0A 01 'a' B5 01 00 00 C0 3F", "B5 01 00 00 C0 3F 0A 01 'a'"},
        {"conversion v1 sum is single precision",
         Make<pi1::GetConversionValueRequest>([](auto& m) { m.set_sum_revenue(0.1F); }), "B5 01 CD CC CC 3D"},
        {"conversion v1 NaN is written",
         Make<pi1::GetConversionValueRequest>([](auto& m) { m.set_sum_revenue(kQuietNaNf); }), "B5 01 00 00 C0 7F"},
        {"conversion v1 negative zero is written",
         Make<pi1::GetConversionValueRequest>([](auto& m) { m.set_sum_revenue(-0.0F); }), "B5 01 00 00 00 80"},
        {"conversion v1 sum sent as a varint stays unknown",
         Make<pi1::GetConversionValueRequest>([](auto& m) { Unknown(m).AddVarint(22, 1); }), "B0 01 01"},
        {"conversion v1 last field",
         Make<pi1::GetConversionValueRequest>([](auto& m) { m.set_successful_level_events(1); }), "F0 01 01"},
        {"config v3 request att status -1",
         Make<gameconfig::v3::config::services::GetConfigRequest>([](auto& m) { m.set_att_status(-1); }),
         "A0 01 FF*9 01"},
        {"config v4 request advertising id",
         Make<gameconfig::v4::config::services::GetConfigRequest>([](auto& m) { m.set_advertising_id("a"); }),
         "AA 01 01 'a'"},
        {"config v5 request timezone offset",
         Make<gameconfig::v5::config::services::GetConfigRequest>([](auto& m) { m.set_timezone_offset("-18000"); }),
         "8A 01 06 '-18000'"},
        {"config v4 reply with empty game and consent", Make<v4::Config>([](auto& m) {
             // Present but empty, which differs from absent: a reply without the game would lack
             // the 0A 00.
             m.mutable_game();
             m.mutable_gdpr();
         }),
         "0A 00 22 00"},
        {"config v4 reply: a game sent twice merges its values", Make<v4::Config>([](auto& m) {
             (*m.mutable_game()->mutable_values())["a"] = "2";
             (*m.mutable_game()->mutable_values())["c"] = "4";
         }),
         "0A 10 0A 06 0A 01 'a' 12 01 '2' 0A 06 0A 01 'c' 12 01 '4'",
         "0A 10 0A 06 0A 01 'a' 12 01 '1' 0A 06 0A 01 'c' 12 01 '4' 0A 08 0A 06 0A 01 'a' 12 01 '2'"},
        {"config v4 reply keeps v5 thresholds as unknown",
         Make<v4::Config>([](auto& m) { Unknown(m).AddLengthDelimited(5, ""); }), "2A 00"},
        {"config v5 reply with an empty threshold", Make<v5::Config>([](auto& m) { m.add_thresholds(); }), "2A 00"},
        {"config v5 opt-in", Make<v5::Config>([](auto& m) { m.mutable_optin(); }), "1A 00"},
        {"threshold v5 doubles", Make<v5::Threshold>([](auto& m) {
             // In v5 both values are doubles (keys 09 and 11), in v6 both are text (0A and 12).
             // The field numbers are the same and the wire types are not, so one version's
             // thresholds are unknown fields to the other.
             m.set_percentile(0.5);
             m.set_value(kQuietNaN);
         }),
         "09 00 00 00 00 00 00 E0 3F 11 00*6 F8 7F"},
        {"threshold v5 text under number 1 stays unknown",
         Make<v5::Threshold>([](auto& m) { Unknown(m).AddLengthDelimited(1, "1"); }), "0A 01 '1'"},
        {"config v3 reply reads a text floor into the step's unknown fields", Make<v3::Config>([](auto& m) {
             auto& step = *m.mutable_stepback()->add_banner_cpm_thresholds();
             // Added to the step and not to the reply, because an unknown field stays at the level
             // where it was read. The bytes nest accordingly: 12 05, then 0A 03, then 12 01 '1'.
             Unknown(step).AddLengthDelimited(2, "1");
         }),
         "12 05 0A 03 12 01 '1'"},

        // App registry.
        {"network ids with a network number that is not named", Make<app::v1::AppNetworkID>([](auto& m) {
             m.set_network(static_cast<types::Network>(kUnnamedNetwork));
             // Android is 2 in this enum and 1 in ev::Platform, so the two constants must not be
             // mixed.
             m.set_platform(type::PLATFORM_ANDROID);
             // An empty string counts as an element of a repeated field and is written as 22 00,
             // whereas a singular text left at its default writes nothing.
             m.add_ids("");
         }),
         "08 04 10 02 22 00"},
        {"store id with a platform number that is not named",
         Make<app::v1::AppStoreID>([](auto& m) { m.set_platform(static_cast<type::Platform>(kUnnamedPlatform)); }),
         "08 03"},
        {"ad unit format", Make<app::v1::AppAdUnit>([](auto& m) { m.set_ad_unit(types::AD_UNIT_BANNER); }), "18 03"},
        {"put of an empty network id", Make<app::v1::PutUAIDRequest>([](auto& m) { m.mutable_network_id(); }), "12 00"},
        {"app name enabled", Make<app::v1::AppName>([](auto& m) { m.set_enabled(true); }), "28 01"},
        {"app names with an empty record", Make<app::v1::GetAppNamesResponse>([](auto& m) { m.add_apps(); }), "0A 00"},
        {"created app's id", Make<app::v1::CreateAppResponse>([](auto& m) { m.set_id("a"); }), "0A 01 'a'"},
        {"country rule for US", Make<vantor::Bexari>([](auto& m) { m.set_country(dorrit::v1::enums::US); }),
         "08 E6 01"},
        {"country rule for the first two-byte code",
         Make<vantor::Bexari>([](auto& m) { m.set_country(dorrit::v1::enums::LU); }), "08 80 01"},
        {"country rule with a code that is not named", Make<vantor::Bexari>([](auto& m) {
             // A number above 127 without a name takes the same path as a named one: 08, then the
             // varint AC 02.
             m.set_country(static_cast<dorrit::v1::enums::CountryCode>(kUnnamedCountry));
         }),
         "08 AC 02"},
        {"country rule percentile sent as a varint stays unknown",
         Make<vantor::Bexari>([](auto& m) { Unknown(m).AddVarint(2, 1); }), "10 01"},
        {"lifetime value NaN and -1 installs", Make<vantor::LTV>([](auto& m) {
             m.set_x(kQuietNaN);
             // A negative value is sign-extended to 64 bits and takes ten bytes, as in the other
             // examples with -1. A zigzag field would write the single byte 01.
             m.set_min_installs(-1);
         }),
         "09 00*6 F8 7F 28 FF*9 01"},
        {"switch read from 02 is written as 01", Make<vantor::Quorvel>([](auto& m) { m.set_enable_troas(true); }),
         "18 01", "18 02"},
        {"ad units: an entry without a value maps to empty ids",
         Make<vantor::MoPub>([](auto& m) { (*m.mutable_ad_units())["k"]; }), "12 05 0A 01 'k' 12 00",
         "12 03 0A 01 'k'"},
        {"ad units: an entry without a key has the empty key",
         Make<vantor::MoPub>([](auto& m) { (*m.mutable_ad_units())[""]; }), "12 04 0A 00 12 00", "12 02 12 00"},
        {"platform's last map takes a two-byte key",
         Make<vantor::Platform>([](auto& m) { (*m.mutable_verizon())["k"].set_site_id("s"); }),
         "BA 01 08 0A 01 'k' 12 03 0A 01 's'"},
        {"platform plus id -1", Make<vantor::Platform>([](auto& m) { m.set_plus_id(-1); }), "10 FF*9 01"},
        {"app enabled with empty build settings and account id", Make<vantor::App>([](auto& m) {
             m.set_enabled(true);
             m.mutable_gitlab();
             m.mutable_cloudbuild();
             // Shows the empty element next to empty submessages: 42 00, 4A 00 and 52 00 look
             // alike, since text and messages share wire type 2.
             m.add_tiktok_account_ids("");
         }),
         "30 01 42 00 4A 00 52 00"},
        {"app with a platform", Make<vantor::App>([](auto& m) { (*m.mutable_platforms())["android"]; }),
         "3A 0B 0A 07 'android' 12 00"},
        {"apps holding one empty app", Make<vantor::Apps>([](auto& m) { m.add_apps()->mutable_app(); }), "0A 02 0A 00"},
        {"registry request by id", Make<vantors::GetAppRequest>([](auto& m) { m.set_id("a"); }), "0A 01 'a'"},
        {"registry change with an empty app", Make<vantors::MutateAppRequest>([](auto& m) { m.mutable_app(); }),
         "0A 00"},
        {"apple account", Make<vantor::CloudbuildAppleAccount>([](auto& m) {
             m.set_display_name("d");
             m.set_is_business(true);
             m.set_provider_id("p");
         }),
         "12 01 'd' 18 01 22 01 'p'"},
        {"engine versions keep empty texts", Make<vantor::CloudbuildUnityVersion>([](auto& m) {
             // Each call adds an element, even when the texts are equal and empty, so 12 00
             // appears twice.
             m.add_versions("");
             m.add_versions("");
         }),
         "12 00 12 00"},
        {"build description", Make<vantors::CloudbuildYAMLResponse>([](auto& m) {
             m.set_yaml("y");
             m.set_provision_profile_name("p");
         }),
         "0A 01 'y' 12 01 'p'"},

        // Document store, currency and time.
        {"store status FAILED", Make<store::SetDocumentResponse>([](auto& m) { m.set_status(status::FAILED); }),
         "08 01"},
        {"store status that is not named",
         Make<store::SetAllIDsResponse>([](auto& m) { m.set_status(static_cast<status::Status>(kUnnamedStatus)); }),
         "08 07"},
        {"all ids reply source and status", Make<store::GetAllIDsResponse>([](auto& m) {
             // Source and status are different enums in neighbouring fields 3 and 4. Their values
             // 2 and 3 differ, so exchanging the two would change the bytes.
             m.set_data_type(status::Apple);
             m.set_status(status::INVALID_ARGUMENT);
         }),
         "18 02 20 03"},
        {"document timestamp -1", Make<store::SetDocumentRequest>([](auto& m) { m.set_timestamp(-1); }), "10 FF*9 01"},
        {"all ids timestamp and empty document", Make<store::SetAllIDsRequest>([](auto& m) {
             m.set_timestamp(1);
             m.mutable_data();
         }),
         "28 01 32 00"},
        {"deleting ids keeps a field 2 as unknown", Make<store::DeleteAllIDsRequest>([](auto& m) {
             m.set_user_id("u");
             m.set_facebook_id("f");
             // Number 2 lies between the two known fields 1 and 4, yet it is written behind both
             // and not in numeric order.
             Unknown(m).AddLengthDelimited(2, "x");
         }),
         "0A 01 'u' 22 01 'f' 12 01 'x'", "12 01 'x' 0A 01 'u' 22 01 'f'"},
        {"document reply with an empty document", Make<store::GetDocumentResponse>([](auto& m) { m.mutable_data(); }),
         "12 00"},
        {"lookup by Apple id", Make<store::GetByAppleIDResponse>([](auto& m) {
             // The document is field 3 in this reply (1A) and field 2 in the reply to a document
             // request (12), so the layouts are not interchangeable.
             m.mutable_data();
             m.set_status(status::USER_ID_NOT_FOUND);
         }),
         "1A 00 28 04"},
        {"document entry", Make<store::Document>([](auto& m) { (*m.mutable_data())["a"] = "b"; }),
         "0A 06 0A 01 'a' 12 01 'b'"},
        {"pending transactions with an empty one",
         Make<currency::PendingTransactionsResponse>([](auto& m) { m.add_transactions(); }), "0A 00"},
        {"pending transaction items and timestamp -1", Make<currency::PendingTransaction>([](auto& m) {
             (*m.mutable_items())["k"] = "v";
             // The items are field 1 here but field 2 in the submit request, although the map
             // entries look the same in both.
             m.set_submit_timestamp(-1);
         }),
         "0A 06 0A 01 'k' 12 01 'v' 10 FF*9 01"},
        {"submitted transaction items are field 2",
         Make<currency::SubmitTransactionRequest>([](auto& m) { (*m.mutable_items())["k"] = "v"; }),
         "12 06 0A 01 'k' 12 01 'v'"},
        {"acknowledgement status",
         Make<currency::AcknowledgeTransactionResponse>([](auto& m) { m.set_status(status::NO_CURRENCY); }), "08 06"},
        {"server time -1", Make<okapo::game::v1::time::services::Time>([](auto& m) { m.set_timestamp(-1); }),
         "08 FF*9 01"},
    };
    return examples;
}

// Checks only the writing side, so a failure here points at a schema number, type or label, or at
// the row itself, and not at parsing.
TEST(WireBytes, EachExampleWritesItsBytes) {
    for (const auto& example : Examples()) {
        // Adds the row's name to any failure below; all rows run in one test, so nothing else
        // would identify the row.
        SCOPED_TRACE(example.name);
        auto message = example.build();
        EXPECT_EQ(Hex(Write(*message)), Hex(Bytes(example.written)));
        // The size is computed separately from the writing, and enclosing messages rely on it for
        // their length prefixes, so the two have to agree.
        EXPECT_EQ(message->ByteSizeLong(), Bytes(example.written).size());
    }
}

// Parses each input into an empty message and checks it twice: by fields against the built
// message, and by bytes after writing it again.
TEST(WireBytes, EachExampleReadsBackAsBuilt) {
    for (const auto& example : Examples()) {
        SCOPED_TRACE(example.name);
        auto built = example.build();
        // The written form is itself an input, so rows without other bytes still get a full round
        // trip.
        std::vector<std::string_view> inputs = {example.written};
        // An empty read means that there is no second input, so empty bytes cannot be given as
        // one.
        if (!example.read.empty()) inputs.push_back(example.read);
        for (auto notation : inputs) {
            // New gives an empty message of the same concrete type, so the loop needs no knowledge
            // of the schema. A fresh one for each input keeps the first parse from leaking into
            // the second.
            std::unique_ptr<Message> parsed(built->New());
            // Stops the whole test on failure, because comparing a message that did not parse
            // would tell nothing; the rows behind it are then not run.
            ASSERT_TRUE(parsed->ParseFromString(Bytes(notation))) << notation;
            EXPECT_TRUE(SameFields(*parsed, *built)) << notation << " reads as " << parsed->ShortDebugString();
            // Compares with written even when read was the input: reordered, repeated or oddly
            // encoded input must come out in the one normal form. This also catches NaN bits and
            // zero signs, which the field comparison lets pass.
            EXPECT_EQ(Hex(Write(*parsed)), Hex(Bytes(example.written))) << notation;
        }
    }
}

// A row of input that must be rejected. The factory only supplies an empty message of the right
// type to parse into.
struct Refused {
    std::string_view name;
    Factory type;
    // In the same notation as the table, and it has to pass through Bytes before parsing.
    std::string_view bytes;
};

TEST(WireBytes, MalformedInputFailsToParse) {
    // The first row announces seven bytes and brings three; the second announces five and brings
    // one. The byte 0F is field 1 with wire type 7, which the format does not define. FF FF has
    // the continuation bit set in both bytes, with no byte to end the number. In the last row the
    // length is right, but FF cannot occur in UTF-8.
    const Refused cases[] = {
        {"truncated text", Make<v6s::GetConfigRequest>(), "12 07 'and'"},
        {"length past the end", Make<ev::Segment>(), "2A 05 00"},
        {"wire type 7", Make<v6::Config>(), "0F"},
        {"truncated varint", Make<pi2::ConversionValue>(), "08 FF FF"},
        // The device's texts are cleaned before they go into a request for this reason.
        {"text that is not UTF-8", Make<gameconfig::v1::country::services::FindMeResponse>(), "0A 01 FF"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        // Only the result of the parse counts. The message is a temporary that is destroyed at the
        // end of the statement, so nothing partly read is looked at.
        EXPECT_FALSE(refused.type()->ParseFromString(Bytes(refused.bytes)));
    }
}

}  // namespace
