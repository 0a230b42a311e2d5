// The vertex stage shared by the lit shaders: world position and normal for the fragment stage.
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
#include "lit_varyings.glsl"

void LitVertex() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
