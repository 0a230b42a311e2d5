// Clear glass: it hides little where it faces the eye and more toward its edges, where it mirrors the sky;
// the sun leaves a crisp spot and a window a long streak down the tube.
#include "lighting.glsl"

#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }

#fragment
#include "lit_varyings.glsl"

uniform vec4 uColor;  // tint; alpha: how much the glass shows where it faces the eye
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition.xyz - vWorldPosition);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = uLightDirection.xyz;
    vec3 h = normalize(l + v);

    float facing = max(dot(n, v), 0.0);
    float fresnel = pow(1.0 - facing, 3.0);
    float spot = smoothstep(0.985, 0.995, max(dot(n, h), 0.0));

    // A tall window beside the camera: a band of the tube's surface, a little off its middle, shines.
    vec3 across = normalize(cross(v, vec3(0.0, 1.0, 0.0)) + vec3(1e-4));
    float side = dot(n, across);
    float streak = smoothstep(0.28, 0.38, side) * (1.0 - smoothstep(0.5, 0.62, side));

    vec3 r = reflect(-v, n);
    vec3 sky = mix(uGroundAmbient.rgb * 1.6, vec3(1.0), smoothstep(-0.2, 0.7, r.y));
    vec3 color = mix(uColor.rgb * vColor.rgb, sky, clamp(fresnel * 1.2, 0.0, 1.0));
    float alpha = uColor.a + fresnel * 0.55 + streak * 0.45 + spot;
    color += vec3(streak * 0.5 + spot);
    fragColor = vec4(color, clamp(alpha * vColor.a, 0.0, 1.0));
}
