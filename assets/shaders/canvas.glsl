// The canvas: images, text and shapes in one shader, so that they share draw calls. aShape2.w picks the kind:
// 0 an image, 1 a glyph (the atlas's red is its coverage), 2 a rounded rectangle drawn by distance to its edge.
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec4 vShape;
VARYING vec4 vShape2;

#vertex
uniform mat4 uCanvasProjection;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec4 aShape;
in vec4 aShape2;

void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vShape2 = aShape2;
    gl_Position = uCanvasProjection * vec4(aPosition, 0.0, 1.0);
}

#fragment
uniform sampler2D uMainTex;
out vec4 fragColor;

// Signed distance to a rounded box centred on the origin: negative inside.
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec4 texel = texture(uMainTex, vUv);
    float kind = vShape2.w;
    if (kind > 0.5 && kind < 1.5) texel = vec4(1.0, 1.0, 1.0, texel.r);
    vec4 color = vColor * texel;
    if (kind > 1.5) {
        float d = RoundedBox(vShape.xy, vShape.zw, vShape2.x);
        // One pixel of smoothing whatever the scale, from how fast the distance changes across the screen.
        float pixel = max(fwidth(d), 1e-5);
        float blur = vShape2.y;
        float coverage = blur > 0.0 ? 1.0 - smoothstep(-blur, blur, d) : clamp(0.5 - d / pixel, 0.0, 1.0);
        float outline = vShape2.z;
        if (outline > 0.0) coverage *= clamp(0.5 + (d + outline) / pixel, 0.0, 1.0);
        color.a *= coverage;
    }
    fragColor = color;
}
