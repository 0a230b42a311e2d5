#include "game/level/color_palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace tincture {
namespace {

// The palette row parts round the stick button when the button stands in it: the colours next to the button
// stay clear of it, on both sides, and even seven colours stay within the row's width.
TEST(PaletteRow, PartsRoundTheButtonAndStaysWithinItsWidth) {
    constexpr float kSpacing = 0.17f, kGap = 0.24f, kWidth = 1.16f;
    EXPECT_EQ(ColorPalette::RowPlaces(3, kSpacing, 0, kWidth), (std::vector<float>{-kSpacing, 0, kSpacing}));
    for (int n = 1; n <= ColorPalette::kMaxColors; ++n) {
        SCOPED_TRACE(n);
        auto places = ColorPalette::RowPlaces(n, kSpacing, kGap, kWidth);
        ASSERT_EQ(static_cast<int>(places.size()), n);
        EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
        float nearest = 1;
        for (float x : places) nearest = std::min(nearest, std::abs(x));
        EXPECT_GE(nearest, kGap / 2);
        EXPECT_LE(std::max(-places.front(), places.back()), kWidth / 2 + 1e-5f);
        EXPECT_EQ(std::count_if(places.begin(), places.end(), [](float x) { return x < 0; }), n / 2);
    }
}

}  // namespace
}  // namespace tincture
