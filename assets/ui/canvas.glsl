// The canvas: textured quads, glyphs and rounded rectangles by signed distance, in one program so that they
// share batches. Colours come out premultiplied.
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
    int kind = int(vShape2.w + 0.5);
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
    if (kind == 0) {
        fragColor = texture(uTexture, vUv) * color;
    } else if (kind == 1) {
        fragColor = color * texture(uGlyphs, vUv).r;
    } else if (kind == 2) {
        fragColor = color * Coverage();
    } else if (kind == 3) {
        fragColor = texture(uTexture, vUv) * color * Coverage();
    } else {
        float band = exp(-2.5 * vUv.x * vUv.x);
        fragColor = color * band * Coverage();
    }
}
