#include "sdk/core/records.h"

#include <algorithm>
#include <cctype>

namespace kivra {

std::string HttpPaths::GetURL(int, bool, bool) {
    return {};
}

float CountryNetRevenueInfo::GetMultiplier(std::string_view country) {
    // No country has a share of its own yet: the table is kept for when the publisher gives one.
    static const std::map<std::string, float, std::less<>> kShares;
    std::string code(country);
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    auto it = kShares.find(code);
    return it == kShares.end() ? kUnlisted : it->second;
}

}  // namespace kivra
