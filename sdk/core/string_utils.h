#pragma once

#include <string>
#include <string_view>

namespace kivra {

struct StringUtils {
    // The configured text, with its written escapes \n and \r turned into line breaks; the original when
    // nothing is configured.
    static std::string GetValueOrOriginal(std::string_view value, std::string_view original);
    // 0 "banner", 1 "interstitial", 2 "rewarded", anything else the empty text.
    static std::string GetAdType(int type);
};

}  // namespace kivra
