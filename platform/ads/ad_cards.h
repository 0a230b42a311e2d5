#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace platform {

// One of our own house ads: what a card or the banner says and how it is coloured.
struct HouseAd {
    std::string id;
    std::string title;
    std::string tagline;
    std::string icon;  // a picture of assets/ui
    const char* color;
};

// The house ad of the n-th load, going round the set.
const HouseAd& HouseAdAt(int n);

// A card over the whole screen: an interstitial, a rewarded ad or the debugger. It counts real time, which runs on
// while the app is paused. The interstitial's close button comes after closeAfter seconds; the rewarded card's is
// there from the start, and the reward is earned when its countdown has run out.
class FullScreenAdCard final : public engine::Component {
public:
    enum class Kind { Interstitial, Rewarded, Debugger };

    engine::Event<> Clicked;
    engine::Event<> RewardEarned;
    // Raised once, when the player closes the card; the card is destroyed right after.
    engine::Event<> Closed;

    Kind kind = Kind::Interstitial;
    double closeAfter = 0;
    double countdown = 0;

    // Wired by the card's builder.
    engine::Ref<engine::Object> closeButton;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::ui::Image> countdownRing;
    engine::Ref<engine::Object> earnedMark;
    engine::Ref<engine::Object> earnedNote;

    void Awake() override;
    void Update() override;

    bool Earned() const { return _earned; }
    double Elapsed() const;
    void Click();
    void Close();

    static constexpr const char* kEarnedTitle = "Reward earned!";

private:
    void ShowCountdown(double left);

    double _openedAt = 0;
    bool _earned = false;
    bool _closed = false;
};

// The slim banner over the ad strip at the bottom of the game's screens.
class BannerAdCard final : public engine::Component {
public:
    engine::Event<> Clicked;

    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> tagline;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> iconBack;

    // Shows another house ad, as a refreshed banner does.
    void Present(const HouseAd& ad);
    const std::string& CreativeId() const { return _creative; }

private:
    std::string _creative;
};

}  // namespace platform
