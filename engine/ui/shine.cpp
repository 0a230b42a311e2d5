#include "engine/ui/shine.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace engine::ui {

Shine::Shine() {
    SetColor({1, 1, 1, 0.55f});
    SetRaycastTarget(false);
    _start = Time::UnscaledNow();
}

Shine& Shine::SetTiming(float period, float sweep) {
    _period = std::max(period, sweep);
    _sweep = sweep;
    return *this;
}

Shine& Shine::SetWidth(float width) {
    _width = width;
    SetDirty();
    return *this;
}

Shine& Shine::SetCornerRadius(float radius) {
    _radius = radius;
    SetDirty();
    return *this;
}

void Shine::Play() {
    _start = Time::UnscaledNow();
    SetDirty();
}

float Shine::Phase() const {
    const double elapsed = Time::UnscaledNow() - _start;
    return static_cast<float>(std::fmod(std::max(elapsed, 0.0), static_cast<double>(_period)));
}

bool Shine::Sweeping() const {
    return Phase() < _sweep;
}

float Shine::Position() const {
    // From just before the control to just after it, so that the band enters and leaves unseen.
    const float t = Phase() / _sweep;
    return -_width * 2 + t * (1 + _width * 4);
}

void Shine::Build(CanvasMesh& mesh, const DrawContext& context) {
    if (!Sweeping()) return;
    float radius = _radius;
    if (radius < 0) {
        auto* image = GetObject().GetComponent<Image>();
        radius = image ? image->CornerRadius() : 0;
    }
    mesh.AddShine(context.toCanvas, context.rect, radius, {Position(), _width}, context.Shade(Color()));
}

void Shine::Update() {
    const bool sweeping = Sweeping();
    // Redrawn every frame of a sweep, and once more to take the band away.
    if (sweeping || _wasSweeping) SetDirty();
    _wasSweeping = sweeping;
}

}  // namespace engine::ui
