#include "fullscreen.glsl"
VARYING vec2 vUv;

#vertex
void main() {
    vec2 corner = FullscreenCorner();
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}

#fragment
uniform sampler2D uSource;
out vec4 fragColor;

void main() { fragColor = texture(uSource, vUv); }
