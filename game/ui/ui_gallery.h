#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/framework/ui_element.h"
#include "game/ui/gallery_layout.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class ScrollView;
class Shine;
class Sprite;
class Text;
}  // namespace engine::ui

namespace tincture {

class CanvasParticles;
class UIGallery;

// One level cell of the gallery: the photograph of a finished level, or its number, a lock or the rewarded badge.
class UICollection : public engine::Component {
public:
    int Id = 0;  // the global cell index
    int LevelId = 0;
    bool IsRewarded = false;
    bool IsPassed = false;
    bool IsLocked = false;

    engine::Ref<engine::ui::Image> RewardedImage;
    engine::Ref<engine::ui::Image> CompletedImage;
    engine::Ref<engine::ui::Image> NotCompletedImage;
    engine::Ref<engine::ui::Image> LockImage;
    engine::Ref<engine::Object> CompletedParent;
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Shine> ShineEffect;
    engine::Ref<UIGallery> Gallery;  // the screen it is shown on

    // The photographs appear one after another down the list, this many a second.
    static constexpr float kPhotographsPerSecond = 180;

    void SetData(int id, int levelId, bool isLocked, bool isRewarded, bool isPassed,
                 std::shared_ptr<engine::ui::Sprite> unlockedSprite);
    void OnSelected();

private:
    void Pick();
    engine::Tween _photograph;
};

// The banner above a collection: its picture and how many completed cells of the needed it has.
class UICollectionTitle : public engine::Component {
public:
    engine::Ref<engine::ui::Image> BannerImage;
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::Shine> Shine;
    engine::Ref<engine::Object> LockIcon;  // shown while the collection is still closed

    void SetData(int progress, int needed, std::shared_ptr<engine::ui::Sprite> bannerSprite);
};

// The gallery of collections, opened in gallery mode from the third level on and by the HUD's gallery button.
// Its cells and banners are made from the screen's templates at each opening and go when it closes.
class UIGallery : public UIElement {
public:
    engine::Ref<engine::ui::RectTransform> Content;
    engine::Ref<engine::ui::ScrollView> Scroll;
    engine::Ref<engine::ui::Image> LightEffect;
    std::function<UICollection&(engine::Object& under)> CellTemplate;
    std::function<UICollectionTitle&(engine::Object& under)> BannerTemplate;
    engine::Ref<CanvasParticles> Confetti;
    engine::Ref<CanvasParticles> SecondConfetti;  // from the other side, played with the first
    engine::Ref<engine::Object> noVideoPopUp;
    std::vector<std::shared_ptr<engine::ui::Sprite>> BannerSprites;
    std::shared_ptr<engine::ui::Sprite> UnlockBaseSprite;
    // The count of painted cells in the screen's header.
    engine::Ref<engine::ui::Text> PaintedText;
    engine::Ref<engine::ui::Image> PaintedFill;

    float _levelSize = 420;
    float _spacing = 1.0f / 7;
    float _paddingTop = 690;
    float _collectionPadding = 400;
    float _collectionAfterPadding = 400;
    float _yPaddingItem = 1;

    static constexpr float kScrollTime = 0.5f;
    static constexpr float kFadeTime = 0.35f;
    static constexpr float kNoticeStartX = -2000;
    static constexpr float kNoticeInTime = 0.3f;
    static constexpr float kNoticeShowTime = 1;

    void Activate() override;
    void Deactivate() override;
    void ActivateWithoutAnim();
    void ShowNoVideo();
    void OnSkinButton();

    bool IsOpen() const { return _isOpen; }
    const std::vector<engine::Ref<UICollection>>& Cells() const { return _cells; }
    const std::vector<engine::Ref<UICollectionTitle>>& Banners() const { return _banners; }
    GalleryMetrics Metrics() const;

    void Awake() override;
    // Shows only the cells and banners near the view, so that a long gallery scrolls as fast as a short one.
    void LateUpdate() override;

private:
    void DestroyCells();
    void Cull();
    void Lay(const GalleryPlan& plan, int progress);
    // The normalized scroll position that centres the target in the view, as far as the ends allow.
    float CentredPosition(const engine::ui::RectTransform& target) const;
    void SetScroll(float position);
    engine::Tween ScrollFromTop(float position);
    void AnimateUnlock(UICollectionTitle& banner, float position);
    void AnimateLightEffect();
    void ShowPainted(int progress, int cells);

    float _yPos = 0;
    bool _isOpenedOnce = false;
    bool _isOpen = false;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Tween _activateSeq;
    engine::Tween _animSeq;
    engine::Tween _popupSeq;
    engine::Tween _scrollTween;
    std::vector<engine::Ref<UICollection>> _cells;
    std::vector<engine::Ref<UICollectionTitle>> _banners;
};

}  // namespace tincture

namespace tincture {

// Reports a screen's opening to the SDK's analytics; without the SDK only its log line is written.
void ReportOpenWindow(std::string_view windowID);

// The galleries cover the whole screen: while one is open the table behind it is not drawn.
void HideSceneBehind(bool hidden);

}  // namespace tincture
