#pragma once

#include <atomic>
#include <string>

namespace kivra {

// Processor facts, read once from the device.
struct StaticEventParameters {
    static int ProcessorFrequency();
    static int ProcessorCount();
    static const std::string& ProcessorType();
};

// Connectivity as last sampled; the SDK facade refreshes it every second of real time.
struct StaticNetworkEventParameters {
    static inline std::atomic<bool> IsConnectedToInternet = false;
    static inline std::atomic<bool> IsConnectedViaWifi = false;
    // Samples both now.
    static void Refresh();
};

// The device's hardware and screen, as the "tech_data" event reports them.
struct TechnicalData {
    int ram = 0;
    std::string gpuName;
    std::string cpuName;
    int cpuCores = 0;
    int cpuFreq = 0;
    std::string resolution;
    std::string density;
};

struct TechincalDataProvider {
    static TechnicalData Get();
};

}  // namespace kivra
