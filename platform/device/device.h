#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Settings;

// How the device reaches the internet, as the phone's system reports it.
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct ScreenFacts {
    int width = 0;
    int height = 0;
    float dpi = 0;
};

// The phone the app runs on: the host's real facts in the forms a phone's system gives them (an "API-33" word in
// the system's description, legacy language codes such as "iw" for Hebrew), and ids kept per install in the
// preference store. Every fact is asked for again at each call. Main thread only, but for the advertising id's
// answer, which comes on a worker thread.
class Device {
public:
    struct Options {
        // Replaces the host's locale when set ("he_IL"); the settings' "device.locale".
        std::string locale;
        // "wifi", "carrier" or "none" replaces what the host's links say; the settings' "device.network".
        std::string network;
        // The renderer's name, which only the window knows.
        std::string graphicsDeviceName;
        // Fixes the advertising id; the empty text stands for a device that limits ad tracking.
        std::optional<std::string> advertisingId;
    };

    Device() : Device(Options{}) {}
    explicit Device(Options options);

    // The "device" member of the build's settings.
    static Options OptionsFrom(const Settings& settings);

    // "Debian GNU/Linux 12 / API-33 (6.1.0-18-amd64)"
    std::string OperatingSystem() const;
    std::string Model() const;
    // Sixteen hex digits, made once per install.
    std::string UniqueIdentifier() const;
    // The system language's English name ("English", "Hebrew", "ChineseSimplified"), "Unknown" when not known.
    std::string SystemLanguage() const;
    // The locale as the phone's system writes it: language and country joined by an underscore ("en_US", "iw_IL").
    std::string Locale() const;
    // The SIM operator's name; the empty text without a SIM, as here.
    std::string CarrierName() const;

    Reachability InternetReachability() const;
    // Replaces the network for the rest of the run ("wifi", "carrier", "none"; empty: the host's links again).
    void SetNetwork(std::string network);

    // The screen counts as a phone's: 1080 x 1920 pixels.
    ScreenFacts Screen() const;
    bool IsMobilePlatform() const { return true; }
    int SystemMemoryMegabytes() const;
    std::string GraphicsDeviceName() const;
    std::string ProcessorType() const;
    int ProcessorCount() const;
    int ProcessorFrequencyMhz() const;
    // The package's version code, from the app's version: 1.2.3 is 10203.
    std::int64_t PackageVersionCode() const;

    // Answers once, on a worker thread, with this install's advertising id (a lower-case GUID).
    void RequestAdvertisingId(std::function<void(std::string id)> callback) const;

    static constexpr int kApiLevel = 33;
    static constexpr ScreenFacts kScreen{1080, 1920, 420};

private:
    Options _options;
    mutable std::mutex _networkMutex;
    std::string _network;
};

// A locale text of the host ("pt_BR.UTF-8", "he-IL", "C") in the phone's form ("pt_BR", "iw_IL", "en_US").
std::string PhoneLocale(std::string_view locale);
// The English name of the locale's language, as the phone's engine names it; "Unknown" when not known.
std::string LanguageName(std::string_view phoneLocale);
// The host's locale from the environment, in the host's form.
std::string HostLocale();

}  // namespace platform
