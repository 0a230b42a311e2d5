/*
 * Holds the set of house ads and the behaviour of the cards that show them. A full-screen card
 * notes the real time when it wakes, and Update compares the time since then with closeAfter or
 * countdown, depending on its kind. The outcome leaves as events, while _earned and _closed make
 * sure the reward and the closing happen once.
 */
#include "platform/ads/ad_cards.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/theme.h"
#include "engine/ui/text.h"

namespace platform {
namespace {

const std::array<HouseAd, 3> kHouseAds{{
    {"house-jelly-stack", "Jelly Stack", "Stack wobbly jellies sky high", "ui/star.svg", "#ff5c8a"},
    {"house-brush-buddies", "Brush Buddies", "A new picture every day", "ui/brush.svg", "#33c27a"},
    {"house-tincture", "Tincture", "Paint soft toys in every colour", "ui/drop.svg", "#8468fa"},
}};

}  // namespace

const HouseAd& HouseAdAt(int n) {
    const int count = static_cast<int>(kHouseAds.size());
    // Wraps negative numbers too: with three ads, -1 % 3 is -1 in C++, and (-1 + 3) % 3 gives
    // index 2.
    return kHouseAds[static_cast<std::size_t>(((n % count) + count) % count)];
}

void FullScreenAdCard::Awake() {
    _openedAt = engine::Time::Realtime();
}

double FullScreenAdCard::Elapsed() const {
    return engine::Time::Realtime() - _openedAt;
}

void FullScreenAdCard::Update() {
    if (_closed) return;
    const double elapsed = Elapsed();
    if (kind == Kind::Interstitial) {
        if (auto* button = closeButton.TryGet(); button && !button->ActiveSelf() && elapsed >= closeAfter)
            button->SetActive(true);
        return;
    }
    if (kind != Kind::Rewarded || _earned) return;
    if (elapsed < countdown) {
        ShowCountdown(countdown - elapsed);
        return;
    }
    // Set before the event, so listeners already see Earned() as true and later frames stop at the
    // check above.
    _earned = true;
    ShowCountdown(0);
    if (auto* text = title.TryGet()) text->SetText(kEarnedTitle);
    RewardEarned.Raise();
}

// Rounds up, so 2.1 s left reads 3. A countdown of 0 gives a full ring, where the division would
// fail.
void FullScreenAdCard::ShowCountdown(double left) {
    if (auto* text = countdownText.TryGet())
        text->SetText(left > 0 ? fmt::format("{}", static_cast<int>(std::ceil(left))) : std::string());
    if (auto* check = earnedMark.TryGet()) check->SetActive(left <= 0);
    if (auto* ring = countdownRing.TryGet())
        ring->SetFillAmount(countdown > 0 ? static_cast<float>(1 - left / countdown) : 1.0f);
}

void FullScreenAdCard::Click() {
    if (!_closed) Clicked.Raise();
}

void FullScreenAdCard::Close() {
    if (_closed) return;
    // Set first, so a Click or Close made by a Closed handler does nothing.
    _closed = true;
    Closed.Raise();
    engine::Object::Destroy(GetObject());
}

void BannerAdCard::Present(const HouseAd& ad) {
    _creative = ad.id;
    if (auto* text = title.TryGet()) text->SetText(ad.title);
    if (auto* text = tagline.TryGet()) text->SetText(ad.tagline);
    if (auto* image = icon.TryGet()) image->SetSprite(ad.icon);
    if (auto* image = iconBack.TryGet()) image->SetColor(engine::ui::HexColor(ad.color));
}

}  // namespace platform
