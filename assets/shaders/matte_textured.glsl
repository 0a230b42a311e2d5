// The matte surface with a texture over its colour.
#include "matte_common.glsl"

#vertex
void main() { MatteVertex(); }

#fragment
uniform sampler2D uMainTex;
void main() { fragColor = MatteColor(texture(uMainTex, vUv)); }
