#pragma once

#include <cstdint>
#include <string_view>

namespace kivra {

// How a level ended; its names are the result texts of the "level_finish" event.
enum class FinishType : std::int32_t { win = 0, lose = 1, restart = 2, quit = 3, game_close = 4 };
std::string_view FinishTypeName(FinishType type);

enum class LevelStatus : std::int32_t { Fail = 0, Success = 1, Start = 2, Restart = 3, Continue = 4 };

enum class AdUnitType : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };

// Its names are the ad-type texts of the video-ad reports.
enum class AdType : std::int32_t { interstitial = 0, rewarded = 1, banner = 2 };
std::string_view AdTypeName(AdType type);

}  // namespace kivra
