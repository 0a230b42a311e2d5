// Vorticity confinement: gives back the small swirls that the grid smooths away, pushing across the slope
// of the curl's size so that each swirl spins tighter.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform sampler2D _uCurl;
uniform vec4 _texelSize;
uniform float _curl;
uniform float _dt;
out vec4 fragColor;

// Keeps a runaway cell from spreading infinities.
const float kMaxSpeed = 1000.0;

float Curl(ivec2 cell) { return texelFetch(_uCurl, clamp(cell, ivec2(0), textureSize(_uCurl, 0) - 1), 0).r; }

void main() {
    ivec2 cell = Cell();
    vec2 own = texelFetch(_uVelocity, cell, 0).xy;
    if (IsWall(own.x)) {
        fragColor = kWallVelocity;
        return;
    }
    float left = abs(Curl(cell - ivec2(1, 0)));
    float right = abs(Curl(cell + ivec2(1, 0)));
    float bottom = abs(Curl(cell - ivec2(0, 1)));
    float top = abs(Curl(cell + ivec2(0, 1)));
    vec2 slope = 0.5 * vec2(right - left, top - bottom);
    slope /= length(slope) + 0.0001;
    vec2 force = _curl * Curl(cell) * vec2(slope.y, -slope.x);
    vec2 velocity = own + force * _dt;
    fragColor = vec4(clamp(velocity, -kMaxSpeed, kMaxSpeed), 0.0, 1.0);
}
