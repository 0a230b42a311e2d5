/*
 * Builds the loading screen and moves its progress bar. The builder lays out backdrop, logo, texts
 * and bar, then puts the component on the root and hands it the fill image, which the component
 * widens every frame. The bar follows elapsed time alone: it is told nothing of the loading
 * itself, and once full it stays full until the scene goes.
 */
#include "game/startup/loading_scene.h"

#include <algorithm>
#include <array>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"

namespace tincture {

using namespace engine::ui;

void LoadingScene::Start() {
    _width = kStartWidth;
    Apply();
}

void LoadingScene::Update() {
    // From 255 to 631 at 220 units a second takes about 1.7 seconds. The minimum also catches a
    // long frame: at 600, a frame of 0.5 seconds would reach 710 but stops at 631.
    _width = std::min(_width + kGrowth * engine::Time::Delta(), kMaxWidth);
    Apply();
}

void LoadingScene::Apply() {
    // The component exists before the builder sets its image, so a missing image is skipped. The
    // width goes on growing meanwhile and shows as soon as there is one.
    if (!FillImage) return;
    auto& rect = RectOf(FillImage->GetObject());
    // Only the width changes; the height is read back from the rect, so the layout below remains
    // its one source.
    rect.SetSize({_width, rect.Size().y});
}

namespace {

constexpr float kLogoY = 820;
constexpr float kLogoSize = 420;
constexpr float kNameY = 1160;
constexpr float kTaglineY = 1280;
constexpr float kBarY = 1720;  // its centre below the top
constexpr float kBarHeight = 56;
constexpr float kBarInset = 10;
constexpr float kLoadingY = 1830;

// Drops of dye around the logo: where, how big, which colour.
struct Drop {
    glm::vec2 at;
    float size;
    const char* color;
};
constexpr std::array kDrops{Drop{{-250, -170}, 96, "#ff3854"}, Drop{{265, -120}, 72, "#4d9eff"},
                            Drop{{-220, 200}, 60, "#ffc233"}, Drop{{240, 190}, 108, "#33cc6b"},
                            Drop{{-30, 285}, 52, "#a06bff"}};

void Logo(engine::Object& root) {
    const Theme& theme = CurrentTheme();
    // The holder is 720 square, 300 more than the badge, so that the drops fit inside it: the one
    // at 285 with size 52 reaches 311 of the 360 from the middle.
    engine::Object& holder = MakeControl(root, "Logo", Centre(kLogoY), glm::vec2(kLogoSize + 300));
    for (const Drop& drop : kDrops) {
        engine::Object& ball = MakeControl(holder, "Drop", Middle(drop.at), glm::vec2(drop.size));
        // The gradient colour is the drop's own at 80 percent brightness; the last factor of 1
        // leaves its alpha as it was.
        ball.AddComponent<Image>()
            .SetCornerRadius(drop.size / 2)
            .SetGradient(HexColor(drop.color) * glm::vec4(0.8f, 0.8f, 0.8f, 1))
            .SetColor(HexColor(drop.color));
        // Offset, size and radius all scale with the drop, so every drop has the same look. A drop
        // of 100 gets a round gloss 32 wide, moved by 16 and 18 from its middle.
        engine::Object& gloss =
            MakeControl(ball, "Gloss", Middle({-drop.size * 0.16f, drop.size * 0.18f}), glm::vec2(drop.size * 0.32f));
        gloss.AddComponent<Image>().SetCornerRadius(drop.size * 0.16f).SetColor({1, 1, 1, 0.7f});
    }
    auto& badge = Card(holder, "Badge", {.at = Middle(), .size = glm::vec2(kLogoSize), .radius = 120});
    // The inner plate is 370 wide and the syringe 310, which leaves a rim of 25 on each side and
    // then a margin of 30.
    engine::Object& inner = MakeControl(badge.GetObject(), "Inner", Middle(), glm::vec2(kLogoSize - 50));
    inner.AddComponent<Image>().SetCornerRadius(100).SetColor(theme.inset);
    engine::Object& syringe = MakeControl(inner, "Syringe", Middle(), glm::vec2(kLogoSize - 110));
    syringe.AddComponent<Image>().SetSprite("ui/syringe.svg").SetPreserveAspect(true);
}

}  // namespace

engine::Object& BuildLoadingScreen() {
    const Theme& theme = CurrentTheme();
    engine::Object& root = engine::Object::Create("LoadingCanvas");
    RectOf(root).Stretch();
    root.AddComponent<Canvas>();
    Backdrop(root, "Backdrop");
    Logo(root);
    Title(root, "GameName", {.text = "Tincture", .at = Centre(kNameY), .size = 140});
    Label(root, "Tagline", {.text = "Fill every piece with colour", .at = Centre(kTaglineY), .size = 52});

    // The track is the longest fill plus an inset on both sides, 631 + 20 = 651, so a full bar
    // still shows 10 units of track around it. A changed kMaxWidth carries over by itself.
    const float track = LoadingScene::kMaxWidth + 2 * kBarInset;
    engine::Object& bar = MakeControl(root, "LoadingBar", Centre(kBarY), {track, kBarHeight + 2 * kBarInset});
    // The radius is half the track's height, 28 + 10 = 38 of 76, so the round ends run parallel to
    // those of the fill.
    bar.AddComponent<Image>().SetCornerRadius(kBarHeight / 2 + kBarInset).SetColor(theme.card);
    // The fill is placed from the middle of the bar's left edge, one inset in, so that a growing
    // width extends it to the right only. It starts at the same width that the component sets in
    // Start, so nothing jumps.
    engine::Object& fill =
        MakeControl(bar, "Fill", {{0, 0.5f}, {0, 0.5f}, {kBarInset, 0}, true}, {LoadingScene::kStartWidth, kBarHeight});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetCornerRadius(kBarHeight / 2)
        .SetGradient(theme.Colors(Tone::Primary).face)
        .SetColor(theme.Colors(Tone::Primary).highlight);
    Label(root, "LoadingText", {.text = "Loading...", .at = Centre(kLoadingY), .size = 46});

    auto& loading = root.AddComponent<LoadingScene>();
    loading.FillImage = &fillImage;
    return root;
}

}  // namespace tincture
