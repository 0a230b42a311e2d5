// Scores the dye of one piece against its target colour, a pixel of the small compare target at a time. The red
// channel carries the verdict: 1 where the dye matches, 0 where it does not, and kIgnored (counted nowhere)
// outside the piece's mask.
#include "fullscreen.glsl"
VARYING vec2 vUv;

#vertex
void main() { FullscreenPass(vUv); }

#fragment
uniform vec4 _targetColor;
uniform sampler2D _uTarget;    // the dye: colour in rgb, amount in alpha
uniform vec4 _dyeArea;         // where in it (see DyeInArea)
uniform sampler2D _uBoundary;  // open (inside the piece) where red is at least one half
uniform float _radius;         // how far around the pixel's centre the dye is sampled, in texture units
out vec4 fragColor;

#include "dye_area.glsl"

const float kIgnored = 0.30;
// Farther than this (in RGB) from the target and the dye is another colour. The nearest two colours of the
// palette are 0.2 apart.
const float kTolerance = 0.12;
// Less dye than this and the pixel is still bare.
const float kMinAmount = 0.5;

// Adds a tap inside the piece, its colour weighted by its amount of dye so that bare neighbours do not darken
// it: the dye holds its colour premultiplied by its amount, which is that weight. Taps that fall outside the mask
// count for nothing, so that the piece's rim is judged by its own dye.
void Tap(vec2 uv, float weight, inout vec3 colour, inout float amount, inout float total) {
    uv = clamp(uv, 0.0, 1.0);
    if (texture(_uBoundary, uv).r < 0.5) return;
    vec4 dye = DyeInArea(_uTarget, _dyeArea, uv);
    colour += dye.rgb * weight;
    amount += dye.a * weight;
    total += weight;
}

void main() {
    if (texture(_uBoundary, vUv).r < 0.5) {
        fragColor = vec4(kIgnored, 0.0, 0.0, 1.0);
        return;
    }
    // Five taps even out the swirls that a single sample of a small target would land on by chance.
    vec3 colour = vec3(0.0);
    float amount = 0.0;
    float total = 0.0;
    Tap(vUv, 0.4, colour, amount, total);
    Tap(vUv + vec2(_radius, _radius), 0.15, colour, amount, total);
    Tap(vUv + vec2(-_radius, _radius), 0.15, colour, amount, total);
    Tap(vUv + vec2(_radius, -_radius), 0.15, colour, amount, total);
    Tap(vUv + vec2(-_radius, -_radius), 0.15, colour, amount, total);
    vec4 dye = vec4(amount > 0.0 ? colour / amount : vec3(0.0), amount / max(total, 1e-4));
    bool matches = dye.a >= kMinAmount && distance(dye.rgb, _targetColor.rgb) <= kTolerance;
    fragColor = vec4(matches ? 1.0 : 0.0, 0.0, 0.0, 1.0);
}
