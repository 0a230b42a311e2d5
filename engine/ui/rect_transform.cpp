/*
 * Resolves a control's anchors, pivot, offset and size delta into a local rectangle and a
 * placement on the canvas. Setters that change a value raise one global revision, and Refresh
 * recomputes a control's cached results when that revision or its transform's version differs from
 * the cached one. Recomputing asks the parent for its own results first, so a stale chain is
 * brought up to date from the top down.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Starts above the 0 in a new cache, so the first Refresh computes.
uint64_t gRevision = 1;

}  // namespace

Rect Rect::Intersect(const Rect& other) const {
    Rect r{glm::max(min, other.min), glm::min(max, other.max)};
    // Rectangles that don't overlap give a zero size here rather than a negative one.
    r.max = glm::max(r.max, r.min);
    return r;
}

Rect Placement::Apply(const Rect& r) const {
    const glm::vec2 a = Apply(r.min), b = Apply(r.max);
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

uint64_t RectTransform::Revision() {
    return gRevision;
}

void RectTransform::BumpRevision() {
    ++gRevision;
}

void RectTransform::Changed() {
    BumpRevision();
}

RectTransform& RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return *this;
    _anchorMin = min;
    _anchorMax = max;
    Changed();
    return *this;
}

RectTransform& RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == _pivot) return *this;
    _pivot = pivot;
    Changed();
    return *this;
}

RectTransform& RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (position == _anchoredPosition) return *this;
    _anchoredPosition = position;
    Changed();
    return *this;
}

RectTransform& RectTransform::SetSizeDelta(glm::vec2 delta) {
    if (delta == _sizeDelta) return *this;
    _sizeDelta = delta;
    Changed();
    return *this;
}

RectTransform& RectTransform::SetSize(glm::vec2 size) {
    // The delta is what remains after the anchors' span: with anchors 0 to 1 in a parent 400 wide,
    // a width of 300 stores -100. It is worked out once, so a stretched control still follows
    // later changes of its parent's size.
    return SetSizeDelta(size - (_anchorMax - _anchorMin) * ParentRect().Size());
}

RectTransform& RectTransform::SetWidth(float width) {
    return SetSize({width, Size().y});
}

RectTransform& RectTransform::SetHeight(float height) {
    return SetSize({Size().x, height});
}

glm::vec2 RectTransform::OffsetMin() const {
    return _anchoredPosition - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return _anchoredPosition + _sizeDelta * (glm::vec2(1) - _pivot);
}

RectTransform& RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    const glm::vec2 delta = offsetMax - offsetMin;
    SetSizeDelta(delta);
    // The size grows about the pivot, so the pivot's position is found from the low corner:
    // offsets 10 and 50 with pivot 0.5 give 10 + 40 * 0.5 = 30.
    return SetAnchoredPosition(offsetMin + delta * _pivot);
}

RectTransform& RectTransform::Stretch(float margin) {
    SetAnchors({0, 0}, {1, 1});
    return SetOffsets(glm::vec2(margin), glm::vec2(-margin));
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    const glm::vec2 size = (_anchorMax - _anchorMin) * parent.Size() + _sizeDelta;
    // The pivot is the origin of local space: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-_pivot * size, (glm::vec2(1) - _pivot) * size};
}

Placement RectTransform::PlacementIn(const Rect& parent) const {
    const glm::vec2 anchorLow = parent.min + parent.Size() * _anchorMin;
    const glm::vec2 anchorHigh = parent.min + parent.Size() * _anchorMax;
    // With the anchors apart, the position counts from the point between them at the pivot's
    // fraction.
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    const Transform& t = GetTransform();
    return {pivotAt + glm::vec2(t.LocalPosition()), glm::vec2(t.LocalScale())};
}

Rect RectTransform::ParentRect() const {
    Object* parent = GetObject().Parent();
    auto* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->LocalRect() : Rect{};
}

void RectTransform::Refresh() const {
    const unsigned version = GetTransform().Version();
    if (_cache.revision == gRevision && _cache.version == version) return;
    Object* parent = GetObject().Parent();
    auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const Rect inParent = parentRect ? parentRect->LocalRect() : Rect{};
    const Placement above = parentRect ? parentRect->ToCanvas() : Placement{};
    _cache.local = LocalRectIn(inParent);
    // The parent's placement is the outer one, so this control's offset is scaled by everything
    // above it.
    _cache.toCanvas = above.Then(PlacementIn(inParent));
    _cache.revision = gRevision;
    _cache.version = version;
}

Rect RectTransform::LocalRect() const {
    Refresh();
    return _cache.local;
}

Placement RectTransform::ToCanvas() const {
    Refresh();
    return _cache.toCanvas;
}

RectTransform& RectOf(Object& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
