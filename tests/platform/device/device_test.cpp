/*
 * Checks what the device reports about its host: locale, network, hardware and identifiers.
 * Options given at construction take the place of host values, and the network can also be changed
 * later. The identifiers live in the global preferences, so the test that needs them installs its
 * own store and takes it out again.
 */
#include "platform/device/device.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <regex>
#include <thread>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(PhoneLocale, WritesTheHostsLocaleAsThePhoneDoes) {
    struct Case {
        const char *host, *phone, *language;
    };
    // Encodings such as ".UTF-8" are cut off and a hyphen becomes an underscore. Hebrew and
    // Indonesian get their older codes, so "id-ID" gives "in_ID". "C" and the empty string fall
    // back to "en_US", while an unlisted language keeps its code and is named "Unknown".
    for (auto c : {Case{"he_IL", "iw_IL", "Hebrew"}, Case{"pt_BR.UTF-8", "pt_BR", "Portuguese"},
                   Case{"id-ID", "in_ID", "Indonesian"}, Case{"zh_TW.UTF-8", "zh_TW", "ChineseTraditional"},
                   Case{"zh_CN", "zh_CN", "ChineseSimplified"}, Case{"C", "en_US", "English"},
                   Case{"", "en_US", "English"}, Case{"sw_KE", "sw_KE", "Unknown"}}) {
        EXPECT_EQ(PhoneLocale(c.host), c.phone) << c.host;
        EXPECT_EQ(LanguageName(PhoneLocale(c.host)), c.language) << c.host;
    }
}

TEST(Device, TheSettingsOverrideTheLocaleAndTheNetwork) {
    Device device({.locale = "he_IL", .network = "carrier"});
    EXPECT_EQ(device.Locale(), "iw_IL");
    EXPECT_EQ(device.SystemLanguage(), "Hebrew");
    EXPECT_EQ(device.InternetReachability(), Reachability::ViaCarrierDataNetwork);
    device.SetNetwork("none");
    EXPECT_EQ(device.InternetReachability(), Reachability::NotReachable);
    device.SetNetwork("wifi");
    EXPECT_EQ(device.InternetReachability(), Reachability::ViaLocalAreaNetwork);
}

TEST(Device, DescribesTheHostInThePhonesForms) {
    Device device;
    EXPECT_TRUE(std::regex_search(device.OperatingSystem(), std::regex(R"(^.+ / API-33 \(\S+\)$)")))
        << device.OperatingSystem();
    EXPECT_FALSE(device.Model().empty());
    EXPECT_GT(device.SystemMemoryMegabytes(), 0);
    EXPECT_GE(device.ProcessorCount(), 1);
    EXPECT_TRUE(device.CarrierName().empty()) << "the host has no SIM";
}

// Ids are the install's: a second device object over the same store, as at the next start, keeps them.
TEST(Device, KeepsItsIdsPerInstallAndAnswersTheAdvertisingIdOnAWorker) {
    const fs::path folder = fs::temp_directory_path() / ("tincture-device-" + std::to_string(getpid()));
    fs::create_directories(folder);
    auto prefs = std::make_unique<engine::Prefs>(folder / "prefs.db");
    engine::SetPreferences(prefs.get());

    auto ask = [](const Device& device) {
        std::promise<std::pair<std::string, std::thread::id>> answer;
        device.RequestAdvertisingId([&answer](std::string id) {
            answer.set_value({std::move(id), std::this_thread::get_id()});
        });
        // Taking the future after the request is fine even if the worker has already answered, as
        // the promise keeps the value.
        auto future = answer.get_future();
        EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        return future.get();
    };
    // The temporary Device lives until the end of this statement, and ask returns only once the
    // answer is there.
    const auto [firstId, thread] = ask(Device());
    EXPECT_NE(thread, std::this_thread::get_id());
    // The pattern is that of a random (version 4) UUID: the third group starts with 4, the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(
        std::regex_match(firstId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << firstId;
    const std::string deviceId = Device().UniqueIdentifier();
    EXPECT_EQ(deviceId.size(), 16u);

    // The global pointer is cleared first, since the assignment below destroys the store it points
    // to.
    engine::SetPreferences(nullptr);
    prefs = std::make_unique<engine::Prefs>(folder / "prefs.db");
    engine::SetPreferences(prefs.get());
    EXPECT_EQ(ask(Device()).first, firstId);
    EXPECT_EQ(Device().UniqueIdentifier(), deviceId);
    // An empty id given as an option wins over the stored one; a Device without the option reads
    // the store.
    EXPECT_EQ(ask(Device({.advertisingId = ""})).first, "") << "limited ad tracking";

    // Detached, then closed, and only then is the folder with its database removed.
    engine::SetPreferences(nullptr);
    prefs.reset();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
