#pragma once

#include "engine/ui/graphic.h"

namespace engine::ui {

// A soft diagonal highlight that sweeps across its control every few seconds, cut to the control's rounded
// corners (those of an image on the same object). Drawn over the control's own graphic, under its children.
class Shine final : public Graphic {
public:
    Shine();

    // Seconds from one sweep's start to the next's, and how long a sweep takes.
    Shine& SetTiming(float period, float sweep);
    // Half the band's width, as a share of the control's diagonal.
    Shine& SetWidth(float width);
    Shine& SetCornerRadius(float radius);
    // Starts a sweep now, then keeps the period from here.
    void Play();
    // The band's centre along the diagonal (0 to 1 crosses the control), or none between sweeps.
    bool Sweeping() const;
    float Position() const;

    void Build(CanvasMesh& mesh, const DrawContext& context) override;
    void Update() override;

private:
    float Phase() const;

    float _period = 3.5f;
    float _sweep = 0.8f;
    float _width = 0.16f;
    float _radius = -1;  // negative: the image's
    double _start = 0;
    bool _wasSweeping = false;
};

}  // namespace engine::ui
