#include "platform/device/device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/jobs.h"
#include "platform/device/install_ids.h"
#include "platform/settings/settings.h"

namespace platform {
namespace {

constexpr std::string_view kDeviceIdKey = "platform.device_id";
constexpr std::string_view kAdvertisingIdKey = "platform.advertising_id";
constexpr std::string_view kDefaultLocale = "en_US";
constexpr int kDeviceIdDigits = 16;
constexpr int kBytesPerMegabyte = 1024 * 1024;
constexpr int kKilohertzPerMegahertz = 1000;
constexpr std::int64_t kVersionPartScale = 100;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// A member of a file of key=value lines, such as /etc/os-release, without its quotes.
std::string KeyedValue(const std::string& path, std::string_view key, char separator) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        auto at = line.find(separator);
        if (at == std::string::npos) continue;
        std::string name = line.substr(0, at);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (name != key) continue;
        std::string value = line.substr(at + 1);
        auto first = value.find_first_not_of(" \t\"");
        auto last = value.find_last_not_of(" \t\"\r");
        return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return {};
}

Reachability HostReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    Reachability found = Reachability::NotReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
            !(entry->ifa_flags & IFF_RUNNING))
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const std::string_view name = entry->ifa_name;
        const bool mobile = name.starts_with("ww") || name.starts_with("rmnet") || name.starts_with("ppp");
        if (!mobile) {
            found = Reachability::ViaLocalAreaNetwork;
            break;
        }
        found = Reachability::ViaCarrierDataNetwork;
    }
    freeifaddrs(list);
    return found;
}

struct LanguageRow {
    std::string_view code;
    std::string_view name;
};

// The phone's engine names languages in English, one word each.
constexpr LanguageRow kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},         {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},       {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"iw", "Hebrew"},        {"hu", "Hungarian"}, {"is", "Icelandic"},  {"in", "Indonesian"},
    {"it", "Italian"},   {"ja", "Japanese"},      {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"}, {"no", "Norwegian"},     {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sh", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},
    {"sv", "Swedish"},   {"th", "Thai"},          {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    {"hi", "Hindi"},
};

// The phone's system still writes these languages with their withdrawn codes.
constexpr LanguageRow kLegacyCodes[] = {{"he", "iw"}, {"id", "in"}, {"yi", "ji"}};

}  // namespace

std::string HostLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string PhoneLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::string(kDefaultLocale);
    const auto split = locale.find_first_of("_-");
    std::string language = Lower(locale.substr(0, split));
    for (auto& legacy : kLegacyCodes)
        if (language == legacy.code) language = legacy.name;
    if (split == std::string_view::npos) return language;
    return language + "_" + Upper(locale.substr(split + 1));
}

std::string LanguageName(std::string_view phoneLocale) {
    const std::string language = Lower(phoneLocale.substr(0, phoneLocale.find('_')));
    if (language == "zh") {
        const std::string rest = Upper(phoneLocale.substr(std::min(phoneLocale.size(), std::size_t{3})));
        const bool traditional = rest == "TW" || rest == "HK" || rest == "MO" || rest.starts_with("HANT");
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (auto& row : kLanguages)
        if (language == row.code) return std::string(row.name);
    return "Unknown";
}

Device::Device(Options options) : _options(std::move(options)), _network(_options.network) {}

Device::Options Device::OptionsFrom(const Settings& settings) {
    Options options;
    if (settings.Has("device.locale")) options.locale = settings.String("device.locale");
    if (settings.Has("device.network")) options.network = settings.String("device.network");
    return options;
}

std::string Device::OperatingSystem() const {
    std::string name = KeyedValue("/etc/os-release", "NAME", '=');
    const std::string version = KeyedValue("/etc/os-release", "VERSION_ID", '=');
    utsname host{};
    uname(&host);
    if (name.empty()) name = host.sysname;
    if (!version.empty()) name += " " + version;
    return fmt::format("{} / API-{} ({})", name, kApiLevel, host.release);
}

std::string Device::Model() const {
    std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/class/dmi/id/product_name");
    if (vendor.empty() && product.empty()) {
        utsname host{};
        uname(&host);
        return host.machine;
    }
    return vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
}

std::string Device::UniqueIdentifier() const {
    return KeptPerInstall(kDeviceIdKey, [] { return RandomHexText(kDeviceIdDigits); });
}

std::string Device::SystemLanguage() const {
    return LanguageName(Locale());
}

std::string Device::Locale() const {
    return PhoneLocale(_options.locale.empty() ? HostLocale() : _options.locale);
}

std::string Device::CarrierName() const {
    return {};
}

Reachability Device::InternetReachability() const {
    std::string network;
    {
        std::lock_guard lock(_networkMutex);
        network = _network;
    }
    if (network == "none") return Reachability::NotReachable;
    if (network == "carrier") return Reachability::ViaCarrierDataNetwork;
    if (network == "wifi") return Reachability::ViaLocalAreaNetwork;
    return HostReachability();
}

void Device::SetNetwork(std::string network) {
    std::lock_guard lock(_networkMutex);
    _network = std::move(network);
}

ScreenFacts Device::Screen() const {
    return kScreen;
}

int Device::SystemMemoryMegabytes() const {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<int>(static_cast<long long>(pages) * size / kBytesPerMegabyte) : 0;
}

std::string Device::GraphicsDeviceName() const {
    return _options.graphicsDeviceName;
}

std::string Device::ProcessorType() const {
    return KeyedValue("/proc/cpuinfo", "model name", ':');
}

int Device::ProcessorCount() const {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int Device::ProcessorFrequencyMhz() const {
    const std::string maxKhz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (!maxKhz.empty()) return static_cast<int>(std::atoll(maxKhz.c_str()) / kKilohertzPerMegahertz);
    return static_cast<int>(std::atof(KeyedValue("/proc/cpuinfo", "cpu MHz", ':').c_str()));
}

std::int64_t Device::PackageVersionCode() const {
    std::istringstream version(engine::Application::Version());
    std::int64_t code = 0;
    for (int part = 0; part < 3; ++part) {
        std::int64_t number = 0;
        std::string piece;
        if (std::getline(version, piece, '.')) number = std::atoll(piece.c_str());
        code = code * kVersionPartScale + number;
    }
    return code;
}

void Device::RequestAdvertisingId(std::function<void(std::string id)> callback) const {
    std::string id =
        _options.advertisingId ? *_options.advertisingId : KeptPerInstall(kAdvertisingIdKey, RandomGuidText);
    engine::ScheduleJob([callback = std::move(callback), id = std::move(id)] { callback(id); });
}

}  // namespace platform
