/*
 * Builds in code the object tree for two scrolling galleries, one of finished paintings and one of
 * syringe skins, and registers the builder under kGalleryPrefab. BuildGalleryCanvas makes an empty
 * root and then a canvas for each gallery, and each builder sets the pointers of its screen
 * component while it creates the controls. Cells, banners and skins are not created here:
 * MakeCell, MakeBanner and MakeSkin are handed over as templates that build one under a given
 * parent. Both screens are left switched off, so they have to be opened before they show.
 */
#include "game/ui/gallery_prefabs.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/ui_skin_gallery.h"

namespace tincture {
namespace {

using namespace engine::ui;

// Under the level's ad strip, so that the strip and the banner over it stay in sight.
constexpr int kGalleryOrder = 4;

// The screen, from the top: the title row, then the scrolled view down to just above the banner's strip.
constexpr float kTitleY = 130;
// Both bounds are insets, 250 from the top of the canvas and 196 from its bottom, so the view's
// height follows the canvas.
constexpr float kViewTop = 250;
constexpr float kViewBottom = 196;
constexpr float kFadeDepth = 56;   // the view's edges melt into the backdrop
constexpr float kFadeOverlap = 8;  // past the view's edge, so that no row of pixels of a card shows there

// In the content: the header card in the space above the first row.
constexpr float kHeaderY = 235;
// Centred at 235 and 300 tall, the card covers 85 to 385 below the content's top, which stays
// within the 400 that BuildGallery sets as _collectionPadding.
constexpr glm::vec2 kHeaderSize{960, 300};

// A cell.
constexpr float kCellSide = 420;
constexpr float kCellRadius = 56;
// The photograph is 420 - 2 * 16 = 388 wide and its corner radius is 56 - 16 = 40, so its corners
// run parallel to the frame's.
constexpr float kPhotoInset = 16;
constexpr float kBadgeSide = 116;
constexpr float kCheckSide = 84;

// A banner.
constexpr glm::vec2 kBannerSize{980, 204};

// The notice that no video is ready.
constexpr float kNoticeY = 1150;
constexpr glm::vec2 kNoticeSize{920, 230};

// Centred across the content, its centre y below the content's top.
Place InContent(float y) {
    // The y is negated because offsets point up while callers count downward. Cells and banners
    // are created at 0, so whatever lays out the rows has to move them afterwards.
    return {{0.5f, 1}, {0.5f, 0.5f}, {0, -y}, true};
}

// Puts the control's centre, not its edge, at the offset from the anchor. With Corner({1, 1},
// {-52, -52}) and a side of 84 the control ends 52 - 42 = 10 inside the parent's top and right
// edges.
Place Corner(glm::vec2 anchor, glm::vec2 offset) {
    return {anchor, {0.5f, 0.5f}, offset, true};
}

// A square image whose corner radius is half its side, which makes it a circle. The image is
// returned so that callers can add a gradient or put an icon inside.
Image& Disc(engine::Object& parent, const std::string& name, Place at, float side, glm::vec4 color) {
    engine::Object& object = MakeControl(parent, name, at, glm::vec2(side));
    auto& image = object.AddComponent<Image>();
    image.SetCornerRadius(side / 2).SetColor(color).SetRaycastTarget(false);
    return image;
}

// Centred in its parent, so an icon is moved by moving the disc around it. The aspect is
// preserved, so a sprite that is not square is not stretched.
Image& Icon(engine::Object& parent, const std::string& name, const std::string& sprite, float side, glm::vec4 color) {
    engine::Object& object = MakeControl(parent, name, Middle(), glm::vec2(side));
    auto& image = object.AddComponent<Image>();
    image.SetSprite(sprite).SetPreserveAspect(true).SetColor(color).SetRaycastTarget(false);
    return image;
}

// A green disc with a tick, on a corner.
engine::Object& Tick(engine::Object& parent, Place at, float side) {
    const Theme& theme = CurrentTheme();
    Image& disc = Disc(parent, "Tick", at, side, theme.Colors(Tone::Go).face);
    disc.SetGradient(theme.Colors(Tone::Go).edge);
    engine::Object& object = disc.GetObject();
    // The icon takes 0.62 of the disc, about 52 units on a disc of 84, which leaves a rim of green
    // around it.
    Icon(object, "TickIcon", "ui/check.svg", side * 0.62f, theme.card);
    return object;
}

// The radius should be that of the shape beneath, or the shine shows past its corners. The
// component starts disabled while its object stays active, so enabling the component is enough to
// turn it on.
Shine& ShineOver(engine::Object& parent, glm::vec2 size, float radius) {
    engine::Object& object = MakeControl(parent, "Shine", Middle(), size);
    auto& shine = object.AddComponent<Shine>();
    shine.SetCornerRadius(radius).SetColor({1, 1, 1, 0.55f}).SetRaycastTarget(false);
    shine.SetEnabled(false);
    return shine;
}

// The scrolled view between the title row and the banner's strip, and its content.
struct View {
    // Neither pointer owns anything: the components belong to the objects under the canvas.
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

// The two fades are made after the scrolled area and as its siblings, so they lie on top of the
// cards and stay put while the content moves.
View MakeView(engine::Object& root) {
    const Theme& theme = CurrentTheme();
    engine::Object& area = MakeControl(root, "Scroll", Middle(), {0, 0});
    // Stretched over the whole canvas, then pulled in by the two insets; the top one is negative
    // because offsets point up.
    RectOf(area).SetAnchors({0, 0}, {1, 1}).SetOffsets({0, kViewBottom}, {0, -kViewTop});
    area.AddComponent<Panel>().SetColor({0, 0, 0, 0});
    area.AddComponent<RectMask>();
    auto& scroll = area.AddComponent<ScrollView>();
    engine::Object& content = MakeControl(area, "Content", Middle(), {0, 0});
    // Anchored and pivoted at the top edge, so a change of height extends the content downward and
    // leaves the header in place. The height of 100 does not yet allow for the header or the rows.
    RectOf(content).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({0, 100});
    scroll.SetContent(RectOf(content)).SetAxes(false, true);

    // The edges of the view melt into the backdrop rather than cutting the cards off sharply.
    const float share = kViewTop / kReferenceSize.y;
    // Each fade takes the colour that the theme's vertical gradient has at its own height, so that
    // it blends in. If the reference height were 2000, top would lie 250 / 2000 = 0.125 of the way
    // down the gradient and bottom 1 - 196 / 2000 = 0.902.
    const glm::vec4 top = glm::mix(theme.backdropTop, theme.backdropBottom, share);
    const glm::vec4 bottom = glm::mix(theme.backdropTop, theme.backdropBottom, 1 - kViewBottom / kReferenceSize.y);
    engine::Object& upper = MakeControl(root, "FadeTop", Middle(), {0, 0});
    // Starts 242 below the canvas top, 8 above the view's edge, and is 64 tall, so 56 of it
    // reaches into the view.
    RectOf(upper).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, kFadeOverlap - kViewTop});
    RectOf(upper).SetSizeDelta({0, kFadeDepth + kFadeOverlap});
    // Solid at the outer edge and clear toward the cards; the lower fade swaps the two colours
    // because its solid edge is at the bottom. The clear end keeps the same hue with alpha 0, so
    // no other tint appears in between.
    upper.AddComponent<Image>().SetGradient(WithAlpha(top, 0)).SetColor(top).SetRaycastTarget(false);
    engine::Object& lower = MakeControl(root, "FadeBottom", Middle(), {0, 0});
    RectOf(lower).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, kViewBottom - kFadeOverlap});
    RectOf(lower).SetSizeDelta({0, kFadeDepth + kFadeOverlap});
    lower.AddComponent<Image>().SetGradient(bottom).SetColor(WithAlpha(bottom, 0)).SetRaycastTarget(false);
    return {&scroll, &RectOf(content)};
}

// ---- the gallery ----

UICollection& MakeCell(engine::Object& under) {
    // Builds the open, locked, finished and rewarded looks together in one square. None of them is
    // hidden here, so UICollection has to switch them through the pointers it is given.
    const Theme& theme = CurrentTheme();
    engine::Object& root = MakeControl(under, "Cell", InContent(0), glm::vec2(kCellSide));
    root.AddComponent<DropShadow>().SetRadius(kCellRadius).SetSoftness(theme.shadowSoftness).SetColor(theme.shadow);
    // This clear panel is the surface on which the root's Button takes taps. The images, the
    // number and the frame above it have raycasts off, so a tap on them gets through to it.
    root.AddComponent<Panel>().SetRadius(kCellRadius).SetColor({0, 0, 0, 0});
    auto& cell = root.AddComponent<UICollection>();

    // Open and locked cells: a card with the number, or a lock.
    engine::Object& back = MakeControl(root, "Background", Middle(), glm::vec2(kCellSide));
    auto& background = back.AddComponent<Image>();
    background.SetCornerRadius(kCellRadius).SetColor(theme.card).SetRaycastTarget(false);
    // Two mixes of the inset and card colours: 35 percent card at the gradient's end and 60
    // percent at the other, so the cell shades softly between them.
    background.SetGradient(glm::mix(theme.inset, theme.card, 0.35f)).SetColor(glm::mix(theme.inset, theme.card, 0.6f));
    cell.NotCompletedImage = &background;
    auto& number = Title(root, "LevelText", {.text = "1", .at = Middle(), .size = 132, .color = theme.icon});
    number.SetRaycastTarget(false);
    cell.LevelText = &number;
    auto& lockDisc = Disc(root, "Lock", Middle(), 176, WithAlpha(theme.card, 0.7f));
    Icon(lockDisc.GetObject(), "LockIcon", "ui/lock.svg", 104, theme.label);
    cell.LockImage = &lockDisc;

    // A finished level: its photograph in a white frame, ticked.
    auto& frame = Card(root, "CompletedParent",
                       {.at = Middle(), .size = glm::vec2(kCellSide), .radius = kCellRadius, .shadow = false});
    frame.SetRaycastTarget(false);
    engine::Object& photo =
        MakeControl(frame.GetObject(), "Photograph", Middle(), glm::vec2(kCellSide - 2 * kPhotoInset));
    auto& photograph = photo.AddComponent<Image>();
    photograph.SetCornerRadius(kCellRadius - kPhotoInset).SetColor(theme.card).SetRaycastTarget(false);
    cell.CompletedImage = &photograph;
    // A child of the frame, so the tick shows and hides together with the photograph when
    // CompletedParent is switched.
    Tick(frame.GetObject(), Corner({1, 1}, {-52, -52}), kCheckSide);
    cell.CompletedParent = &frame.GetObject();

    // A level that a rewarded video opens.
    engine::Object& badge = MakeControl(root, "Rewarded", Corner({1, 1}, {-50, -50}), glm::vec2(kBadgeSide));
    auto& badgeImage = badge.AddComponent<Image>();
    badgeImage.SetSprite("ui/badge_ad.svg").SetPreserveAspect(true).SetRaycastTarget(false);
    cell.RewardedImage = &badgeImage;

    // Made after the other parts so that the shine lies over the photograph as well as the card.
    cell.ShineEffect = &ShineOver(root, glm::vec2(kCellSide), kCellRadius);
    root.AddComponent<Button>().OnTap(cell, &UICollection::OnSelected);
    return cell;
}

// The shine and the text row are children of the picture, so they follow it if it is moved or
// scaled.
UICollectionTitle& MakeBanner(engine::Object& under) {
    const Theme& theme = CurrentTheme();
    engine::Object& root = MakeControl(under, "Banner", InContent(0), kBannerSize);
    auto& banner = root.AddComponent<UICollectionTitle>();
    engine::Object& picture = MakeControl(root, "BannerImage", Middle(), kBannerSize);
    auto& image = picture.AddComponent<Image>();
    image.SetSprite("ui/banner_0.svg").SetRaycastTarget(false);
    banner.BannerImage = &image;
    // The ribbon's body, between its tails.
    banner.Shine = &ShineOver(picture, {kBannerSize.x * 0.76f, kBannerSize.y * 0.62f}, 36);
    // The ribbon's body sits a little above the picture's middle: 0.07 of 204 is about 14 units
    // up. The text row uses the same share, so change both together.
    RectOf(banner.Shine->GetObject()).SetAnchoredPosition({0, kBannerSize.y * 0.07f});
    engine::Object& row = MakeControl(picture, "Row", Middle({0, kBannerSize.y * 0.07f}), {600, 110});
    auto& text = Title(row, "ProgressText", {.text = "0/0", .at = Middle(), .size = 76, .color = theme.card});
    text.SetShadow(TextShadowStyle{.color = {0, 0, 0, 0.18f}, .offset = {0, -5}, .softness = 4});
    banner.ProgressText = &text;
    // Placed from the row's middle, it covers -206 to -134 across and so leaves the centre to the
    // count.
    engine::Object& lock = MakeControl(row, "BannerLock", Corner({0.5f, 0.5f}, {-170, 4}), {72, 72});
    lock.AddComponent<Image>().SetSprite("ui/lock.svg").SetPreserveAspect(true).SetRaycastTarget(false);
    banner.LockIcon = &lock;
    return banner;
}

// The card is a child of the content, so it scrolls away with the rows. The text and the bar are
// 620 wide around 580 and run from 270 to 890, clear of the disc, which ends at 150 + 84 = 234.
void BuildHeader(engine::Object& content, UIGallery& gallery) {
    const Theme& theme = CurrentTheme();
    auto& card = Card(content, "Header", {.at = InContent(kHeaderY), .size = kHeaderSize});
    engine::Object& face = card.GetObject();
    auto& disc = Disc(face, "HeaderIcon", Top(150, kHeaderSize.y / 2), 168, theme.Colors(Tone::Primary).face);
    disc.SetGradient(theme.Colors(Tone::Primary).edge);
    Icon(disc.GetObject(), "Brush", "ui/brush.svg", 96, theme.card);
    Title(face, "HeaderTitle",
          {.text = "Your paintings", .at = Top(580, 92), .width = 620, .size = 68, .anchor = TextAnchor::Left});
    gallery.PaintedText =
        &Label(face, "PaintedText",
               {.text = "0 of 0 painted", .at = Top(580, 162), .width = 620, .size = 48, .anchor = TextAnchor::Left});
    engine::Object& track = MakeControl(face, "PaintedTrack", Top(580, 228), {620, 40});
    track.AddComponent<Image>().SetCornerRadius(20).SetColor(theme.trackEnd).SetRaycastTarget(false);
    engine::Object& fill = MakeControl(track, "PaintedFill", Middle(), {620, 40});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetCornerRadius(20).SetColor(theme.Colors(Tone::Primary).face).SetRaycastTarget(false);
    fillImage.SetGradient(theme.Colors(Tone::Primary).edge);
    // The fill has the full size of the track and is cut off by its fill amount, from 0 to 1, so
    // progress is shown without resizing it.
    fillImage.SetType(ImageType::Filled).SetFillMethod(FillMethod::Horizontal).SetFillAmount(0);
    gallery.PaintedFill = &fillImage;
}

engine::Object& BuildNotice(engine::Object& root) {
    const Theme& theme = CurrentTheme();
    auto& card = Card(root, "NoVideoPopUp", {.at = Centre(kNoticeY), .size = kNoticeSize, .radius = 64});
    engine::Object& face = card.GetObject();
    // The notice lies over the rows, so its card lets touches through to them.
    card.SetRaycastTarget(false);
    auto& disc = Disc(face, "NoVideoIcon", Top(130, kNoticeSize.y / 2), 132, theme.Colors(Tone::Ad).face);
    disc.SetGradient(theme.Colors(Tone::Ad).edge);
    Icon(disc.GetObject(), "Play", "ui/play.svg", 64, theme.card);
    Title(face, "NoVideoTitle",
          {.text = "No video right now", .at = Top(530, 88), .width = 660, .size = 60, .anchor = TextAnchor::Left});
    Label(face, "NoVideoText",
          {.text = "Try again in a moment", .at = Top(530, 152), .width = 660, .size = 46, .anchor = TextAnchor::Left});
    face.SetActive(false);
    return face;
}

// Controls are created from back to front: the backdrop, the view with its fades, the title row,
// the confetti and then the notice. A change of order changes what covers what.
void BuildGallery(engine::Object& parent) {
    engine::Object& root = MakeCanvas(&parent, "Gallery", kGalleryOrder);
    root.AddComponent<CanvasGroup>();
    auto& gallery = root.AddComponent<UIGallery>();
    Backdrop(root, "Backdrop");
    View view = MakeView(root);
    gallery.Scroll = view.scroll;
    gallery.Content = view.content;

    engine::Object& content = view.content->GetObject();
    // First child of the content, so the header and the rows added later are drawn over the glow,
    // and it scrolls with them. The radius of 340 is half of 680, which makes it round.
    engine::Object& glow = MakeControl(content, "LightEffect", InContent(0), {680, 680});
    auto& light = glow.AddComponent<Image>();
    light.SetCornerRadius(340)
        .SetSoftness(220)
        .SetColor(WithAlpha(CurrentTheme().badge, 0.95f))
        .SetRaycastTarget(false);
    glow.SetActive(false);
    gallery.LightEffect = &light;
    BuildHeader(content, gallery);

    Title(root, "GalleryTitle", {.text = "Gallery", .at = Centre(kTitleY)});
    IconButton(root, "SkinButton", {.icon = "ui/syringe.svg", .at = TopRight(110, kTitleY)})
        .OnTap(gallery, &UIGallery::OnSkinButton);

    engine::Object& confetti = MakeControl(root, "Confetti", Middle(), {0, 0});
    RectOf(confetti).Stretch();
    // Thrown up from the two lower corners, toward the middle.
    engine::Object& left = MakeControl(confetti, "Left", {{0, 0.22f}, {0.5f, 0.5f}, {0, 0}, true}, {10, 10});
    auto& cannon = left.AddComponent<CanvasParticles>(ConfettiSettings({0.45f, 1, 0}, 23));
    cannon.cornerShare = 0.15f;
    engine::Object& right = MakeControl(confetti, "Right", {{1, 0.22f}, {0.5f, 0.5f}, {0, 0}, true}, {10, 10});
    auto& second = right.AddComponent<CanvasParticles>(ConfettiSettings({-0.45f, 1, 0}, 29));
    second.cornerShare = 0.15f;
    gallery.Confetti = &cannon;
    gallery.SecondConfetti = &second;
    gallery.noVideoPopUp = &BuildNotice(root);

    // Loads the sprites numbered 0, 1 and 2, so valid indexes into BannerSprites are 0 to 2.
    // Another banner needs its file and a higher bound here.
    for (int n = 0; n < 3; ++n) gallery.BannerSprites.push_back(Sprite::Load(fmt::format("ui/banner_{}.svg", n)));
    gallery.UnlockBaseSprite = Sprite::Load("ui/cell_open.svg");
    // The templates are functions, so each call builds a fresh cell or banner and reads the theme
    // at that moment.
    gallery.CellTemplate = MakeCell;
    gallery.BannerTemplate = MakeBanner;
    gallery._collectionPadding = 400;
    gallery._collectionAfterPadding = 400;
    gallery._yPaddingItem = 1;
    // Closed last, once the fields are set. The component is disabled along with the canvas, so
    // opening the screen has to undo both.
    gallery.DeactivateCanvas();
    gallery.SetEnabled(false);
}

// ---- the skin gallery ----

UISkin& MakeSkin(engine::Object& under) {
    // Layers the parts from the back: the plain stand, the selected look with a stand of its own,
    // then the picture. The two stands share their place and size, so the selected one covers the
    // plain one and the picture stays above both.
    const Theme& theme = CurrentTheme();
    engine::Object& root = MakeControl(under, "Skin", InContent(0), glm::vec2(kCellSide));
    root.AddComponent<DropShadow>().SetRadius(kCellRadius).SetSoftness(theme.shadowSoftness).SetColor(theme.shadow);
    root.AddComponent<Image>().SetCornerRadius(kCellRadius).SetColor(theme.card);
    auto& skin = root.AddComponent<UISkin>();

    constexpr float kStandY = 180, kStandSide = 290;
    auto& stand = Disc(root, "Pickable", Top(kCellSide / 2, kStandY), kStandSide, theme.inset);
    skin.CompletedImage = &stand.GetObject();

    engine::Object& selected = MakeControl(root, "Selected", Middle(), glm::vec2(kCellSide));
    Disc(selected, "Stand", Top(kCellSide / 2, kStandY), kStandSide, theme.badge);
    // Ten units wider than the card on each side, with the radius raised by the same 10 so that
    // the ring runs parallel to the card's corners.
    engine::Object& ring = MakeControl(selected, "Ring", Middle(), glm::vec2(kCellSide + 20));
    ring.AddComponent<Image>()
        .SetCornerRadius(kCellRadius + 10)
        .SetRing(12)
        .SetColor(theme.Colors(Tone::Primary).face)
        .SetRaycastTarget(false);
    Tick(selected, Corner({1, 1}, {-52, -52}), kCheckSide);
    skin.SelectedImage = &selected;

    engine::Object& picture = MakeControl(root, "SkinImage", Top(kCellSide / 2, kStandY), {300, 300});
    auto& image = picture.AddComponent<Image>();
    image.SetPreserveAspect(true).SetRaycastTarget(false);
    skin.SkinImage = &image;
    auto& name = Title(root, "Name", {.text = "Classic", .at = Top(kCellSide / 2, 366), .width = 380, .size = 48});
    name.SetRaycastTarget(false);
    skin.NameText = &name;

    // Kept for models that a later version may hold back; hidden while every model is open.
    engine::Object& rewarded = MakeControl(root, "Rewarded", Corner({1, 1}, {-50, -50}), glm::vec2(kBadgeSide));
    rewarded.AddComponent<Image>().SetSprite("ui/badge_ad.svg").SetPreserveAspect(true).SetRaycastTarget(false);
    skin.RewardedImage = &rewarded;
    auto& locked = Disc(root, "Locked", Top(kCellSide / 2, kStandY), 150, WithAlpha(theme.card, 0.8f));
    Icon(locked.GetObject(), "LockIcon", "ui/lock.svg", 88, theme.label);
    skin.LockedImage = &locked.GetObject();
    auto& question = Title(root, "QuestionMark", {.text = "?", .at = Top(kCellSide / 2, kStandY), .size = 160});
    skin.QuestionMark = &question.GetObject();
    // The selected look is not in this list and stays active, so UISkin has to hide it on a skin
    // that is not chosen.
    for (engine::Object* hidden : {&rewarded, &locked.GetObject(), &question.GetObject()}) hidden->SetActive(false);

    root.AddComponent<Button>().OnTap(skin, &UISkin::OnSelected);
    return skin;
}

// The picture has no sprite yet, and the name is just a first value; the screen reaches both
// through ChosenImage and ChosenName. The text starts at 610 - 300 = 310, clear of the stand,
// which ends at 160 + 115 = 275.
void BuildSkinHeader(engine::Object& content, UISkinGallery& skins) {
    const Theme& theme = CurrentTheme();
    auto& card = Card(content, "Header", {.at = InContent(kHeaderY), .size = kHeaderSize});
    engine::Object& face = card.GetObject();
    auto& stand = Disc(face, "ChosenStand", Top(160, kHeaderSize.y / 2), 230, theme.badge);
    engine::Object& picture = MakeControl(stand.GetObject(), "ChosenImage", Middle(), {220, 220});
    auto& image = picture.AddComponent<Image>();
    image.SetPreserveAspect(true).SetRaycastTarget(false);
    skins.ChosenImage = &image;
    Label(face, "InUse",
          {.text = "Your syringe", .at = Top(610, 100), .width = 600, .size = 48, .anchor = TextAnchor::Left});
    skins.ChosenName =
        &Title(face, "ChosenName",
               {.text = "Classic", .at = Top(610, 172), .width = 600, .size = 76, .anchor = TextAnchor::Left});
}

// Uses the same canvas order as the other gallery, so the order does not decide which one is on
// top; they should be open one at a time.
void BuildSkinGallery(engine::Object& parent) {
    engine::Object& root = MakeCanvas(&parent, "SkinGallery", kGalleryOrder);
    auto& skins = root.AddComponent<UISkinGallery>();
    Backdrop(root, "Backdrop");
    View view = MakeView(root);
    skins.Content = view.content;
    BuildSkinHeader(view.content->GetObject(), skins);
    Title(root, "SkinTitle", {.text = "Skins", .at = Centre(kTitleY)});
    IconButton(root, "GalleryButton", {.icon = "ui/gallery.svg", .at = Top(110, kTitleY)})
        .OnTap(skins, &UISkinGallery::OnGalleryButton);
    skins.SkinTemplate = MakeSkin;
    skins._yPaddingItem = 1;
    skins.DeactivateCanvas();
    skins.SetEnabled(false);
}

}  // namespace

// Registered as a builder below, so its signature has to stay the one that Prefabs::Register
// accepts.
engine::Object& BuildGalleryCanvas(engine::Object* parent) {
    engine::Object& root = engine::Object::Create("GalleryCanvas", parent);
    BuildGallery(root);
    BuildSkinGallery(root);
    return root;
}

void RegisterGalleryPrefabs() {
    // Passes the function and not a built object, so no canvas is created by registering.
    engine::Prefabs::Register(std::string(kGalleryPrefab), BuildGalleryCanvas);
}

}  // namespace tincture
