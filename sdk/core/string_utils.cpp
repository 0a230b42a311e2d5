/*
 * Turns written escapes in configured texts into line breaks by plain replacement, and names ad
 * types by number.
 */
#include "sdk/core/string_utils.h"

namespace kivra {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not itself searched again.
    // The pattern must not be empty, or it would match at every position.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string StringUtils::GetValueOrOriginal(std::string_view value, std::string_view original) {
    if (value.empty()) return std::string(original);
    std::string text(value);
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "\\r", "\r");
    return text;
}

std::string StringUtils::GetAdType(int type) {
    switch (type) {
        case 0: return "banner";
        case 1: return "interstitial";
        case 2: return "rewarded";
        default: return {};
    }
}

}  // namespace kivra
