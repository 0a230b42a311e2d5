// What lit_vertex.glsl hands the fragment stage of the lit shaders.
VARYING vec3 vWorldPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;
