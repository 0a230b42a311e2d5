#include "fullscreen.glsl"
VARYING vec2 vUv;

#vertex
void main() { FullscreenPass(vUv); }

#fragment
uniform sampler2D uSource;
out vec4 fragColor;

void main() { fragColor = texture(uSource, vUv); }
