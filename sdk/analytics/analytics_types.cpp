/*
 * Gives the level-end and ad-type enumerators their report texts, as views of string literals that
 * stay valid for the whole run.
 */
#include "sdk/analytics/analytics_types.h"

namespace kivra {

std::string_view FinishTypeName(FinishType type) {
    switch (type) {
        case FinishType::win: return "win";
        case FinishType::lose: return "lose";
        case FinishType::restart: return "restart";
        case FinishType::quit: return "quit";
        case FinishType::game_close: return "game_close";
    }
    // Reached by a value outside the enum, such as 7 cast from an integer; the view is then empty.
    return {};
}

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::interstitial: return "interstitial";
        case AdType::rewarded: return "rewarded";
        case AdType::banner: return "banner";
    }
    return {};
}

}  // namespace kivra
