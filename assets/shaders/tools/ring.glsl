// The hold ring: a faint track and the bright arc that fills as the tool is held over a piece.
// _Arc2 is the arc still to fill, in degrees; the fill grows clockwise from the top.
#include "lighting.glsl"
VARYING vec2 vUv;

#vertex
uniform mat4 uModel;
in vec3 aPosition;
in vec2 aUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}

#fragment
uniform vec4 uColor;  // the fill's colour
uniform float _Arc2;
out vec4 fragColor;

const float kInner = 0.62;
const float kOuter = 0.92;

void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    float aa = fwidth(r) * 1.5;
    float band = smoothstep(kInner - aa, kInner + aa, r) * (1.0 - smoothstep(kOuter - aa, kOuter + aa, r));
    float shadow = (1.0 - smoothstep(kOuter, 1.0, r)) * smoothstep(kInner - 0.12, kInner, r);

    float angle = degrees(atan(p.x, p.y));  // 0 at the top, growing clockwise
    if (angle < 0.0) angle += 360.0;
    float filled = 360.0 - clamp(_Arc2, 0.0, 360.0);
    float edge = degrees(aa / max(r, 0.01));
    float inArc = 1.0 - smoothstep(filled - edge, filled + edge, angle);
    if (filled <= 0.0) inArc = 0.0;

    vec3 track = vec3(1.0);
    vec3 color = mix(track, uColor.rgb, inArc);
    float alpha = band * mix(0.45, 1.0, inArc);
    // A soft dark halo keeps the ring readable over white pieces.
    vec4 halo = vec4(0.16, 0.1, 0.3, shadow * 0.22 * (1.0 - band));
    fragColor = vec4(mix(halo.rgb, color, band), max(alpha, halo.a));
}
