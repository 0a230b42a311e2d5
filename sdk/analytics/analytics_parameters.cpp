/*
 * Reads hardware, screen and connectivity facts through the device layer for the analytics
 * reports. The processor facts are cached for the whole run, the connection flags hold what the
 * last Refresh saw, and Get builds a new record on each call.
 */
#include "sdk/analytics/analytics_parameters.h"

#include <fmt/format.h>

#include "platform/device/device.h"
#include "sdk/core/device_data_util.h"
#include "sdk/core/platform.h"

namespace kivra {
namespace {

struct Processor {
    int frequency;
    int count;
    std::string type;
};

// A function-local static runs its initialiser once, on the first call, even when several threads
// arrive together.
const Processor& ProcessorFacts() {
    static const Processor facts = [] {
        auto& device = Platform::Device();
        return Processor{device.ProcessorFrequencyMhz(), device.ProcessorCount(), device.ProcessorType()};
    }();
    return facts;
}

}  // namespace

int StaticEventParameters::ProcessorFrequency() {
    return ProcessorFacts().frequency;
}

int StaticEventParameters::ProcessorCount() {
    return ProcessorFacts().count;
}

const std::string& StaticEventParameters::ProcessorType() {
    return ProcessorFacts().type;
}

// The flags are stored one after the other, so another thread can briefly see one new and one old.
void StaticNetworkEventParameters::Refresh() {
    IsConnectedToInternet = InternetConnectionUtils::IsConnected();
    IsConnectedViaWifi = NetworkUtils::IsConnectedViaWifi();
}

// A screen 1080 wide and 2400 high gives the resolution "1080x2400".
TechnicalData TechincalDataProvider::Get() {
    auto& device = Platform::Device();
    const auto screen = device.Screen();
    return {.ram = device.SystemMemoryMegabytes(),
            .gpuName = device.GraphicsDeviceName(),
            .cpuName = device.ProcessorType(),
            .cpuCores = device.ProcessorCount(),
            .cpuFreq = device.ProcessorFrequencyMhz(),
            .resolution = fmt::format("{}x{}", screen.width, screen.height),
            .density = fmt::format("{}", screen.dpi)};
}

}  // namespace kivra
