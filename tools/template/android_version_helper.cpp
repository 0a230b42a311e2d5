/*
 * Finds the platform and Android API level, asking a replaceable hook first and the device data
 * when the hook is empty.
 */
#include "tools/template/android_version_helper.h"

#include <cctype>
#include <charconv>

#include "sdk/core/device_data_util.h"

namespace tincture {
namespace {

constexpr std::size_t kLevelDigits = 3;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

bool AndroidVersionHelper::IsAndroidDevice() {
    return IsAndroidPlatform ? IsAndroidPlatform() : kivra::DeviceDataUtil::Platform() == "android";
}

int AndroidVersionHelper::ApiLevel() {
    return ApiLevelOf(OperatingSystemText ? OperatingSystemText() : kivra::DeviceDataUtil::OperatingSystem());
}

int AndroidVersionHelper::ApiLevelOf(std::string_view description) {
    const std::size_t dash = description.find('-');
    const std::size_t start = dash == std::string_view::npos ? 0 : dash + 1;
    // Keeps substr within the text; "API-33" with nothing after it has two characters left and
    // gives -1.
    if (description.size() < start + kLevelDigits) return -1;
    std::string_view digits = Trim(description.substr(start, kLevelDigits));
    int level = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The whole trimmed text must be a number. "API-33 (" yields "33 " and so 33, while "API-5 (x"
    // yields "5 (", where parsing stops early, and so -1.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return -1;
    return level;
}

}  // namespace tincture
