// The dye inside a tool: up to four coloured layers stacked from the needle up, of which the part above
// _DyeSize (the share left) is gone. Layer 0 is uColor, layers 1 to 3 _Color1 to _Color3; _DyePercentages
// holds their shares of a full tool. The first layer leaves first, so what is left is the top of the stack.
// Faces turned away from the eye are seen through the cut: they are drawn as the liquid's flat surface.
#include "lighting.glsl"

#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }

#fragment
#include "lit_varyings.glsl"

uniform vec4 uColor;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;
uniform vec4 _SColor;  // the shadow side's tint
uniform vec4 _DyePercentages;
uniform float _DyeSize;
uniform float _Highlight;  // 0 to 1: the colour-change flash
out vec4 fragColor;

vec4 LayerColor(float content) {
    vec4 shares = max(_DyePercentages, vec4(0.0));
    float c1 = shares.x, c2 = c1 + shares.y, c3 = c2 + shares.z;
    if (content < c1 || shares.y + shares.z + shares.w <= 0.0) return uColor;
    if (content < c2 || shares.z + shares.w <= 0.0) return _Color1;
    if (content < c3 || shares.w <= 0.0) return _Color2;
    return _Color3;
}

void main() {
    float height = vUv.y;
    if (height > _DyeSize || _DyeSize <= 0.0) discard;
    // Where in the full stack this point lies: the used share has gone out below it.
    float content = clamp(1.0 - _DyeSize + height, 0.0, 0.9999);
    vec3 albedo = LayerColor(content).rgb;

    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition.xyz - vWorldPosition);
    vec3 l = uLightDirection.xyz;
    vec3 light = uLightColor.rgb * uLightDirection.w;
    vec3 shade = _SColor.a > 0.0 ? _SColor.rgb : vec3(0.74);

    vec3 color;
    if (dot(n, v) < 0.0) {
        // The surface of the liquid, lit from above.
        color = albedo * (HemisphereAmbient(vec3(0.0, 1.0, 0.0)) + light * 0.8) * 1.05;
    } else {
        float diffuse = max((dot(n, l) + 0.6) / 1.6, 0.0);
        vec3 body = mix(albedo * shade * albedo, albedo, diffuse) * (HemisphereAmbient(n) + light * diffuse);
        // Light passing through the liquid toward the eye brightens its middle.
        float facing = max(dot(n, v), 0.0);
        color = body + albedo * pow(facing, 4.0) * 0.15;
    }
    color = mix(color, vec3(1.0), clamp(_Highlight, 0.0, 1.0) * 0.55);
    fragColor = vec4(color, 1.0);
}
