// The canvas: rounded rectangles by signed distance (PASS 0), pictures (PASS 1) and glyphs (PASS 2), one program
// for each so that a pixel runs only its own path. Colours come out premultiplied.
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec4 vShape;
VARYING vec4 vShape2;

#vertex
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec4 aShape;
in vec4 aShape2;
uniform mat4 uCanvasProjection;

void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vShape2 = aShape2;
    gl_Position = uCanvasProjection * vec4(aPosition, 0.0, 1.0);
}

#fragment
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - (halfSize - radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// How much of the pixel the shape covers: a pixel wide ramp at the edge, or the softness when wider.
float Coverage() {
    float d = RoundedBox(vShape.xy, vShape.zw, vShape2.x);
    if (vShape2.z > 0.0) d = abs(d + vShape2.z * 0.5) - vShape2.z * 0.5;
    float width = max(vShape2.y, fwidth(d));
    return 1.0 - smoothstep(-0.5 * width, 0.5 * width, d);
}

void main() {
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
#if PASS == 0
    // Rounded rectangles, and the shine band across one.
    float coverage = Coverage();
    if (vShape2.w > 3.5) coverage *= exp(-2.5 * vUv.x * vUv.x);
    fragColor = color * coverage;
#elif PASS == 1
    // Pictures, cut to rounded corners when they have them.
    vec4 texel = texture(uTexture, vUv) * color;
    fragColor = vShape2.x > 0.0 ? texel * Coverage() : texel;
#else
    fragColor = color * texture(uGlyphs, vUv).r;
#endif
}
