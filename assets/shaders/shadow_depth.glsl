// The shadow pass: depth alone, as the light sees it.
#vertex
uniform mat4 uShadowViewProjection;
uniform mat4 uModel;
in vec3 aPosition;
void main() { gl_Position = uShadowViewProjection * uModel * vec4(aPosition, 1.0); }

#fragment
void main() {}
