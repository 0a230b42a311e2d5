#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/graphics.h"

namespace engine {

class Material;
class Mesh;
class RenderTarget;
class Texture;

// One thing to draw this frame. The pointers are borrowed for the call to Render.
struct DrawItem {
    Mesh* mesh = nullptr;  // uploads its changes when drawn
    const Material* material = nullptr;
    glm::mat4 world{1.0f};
    int layer = 0;  // 0 to 31, matched against the camera's mask
    bool castsShadows = true;
};

enum class Projection { Perspective, Orthographic };
enum class ClearFlags { None = 0, Color = 1, Depth = 2, ColorAndDepth = 3 };

// A part of the target in fractions of its size, from its top left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// Where a camera looks from and what it draws into. The world is left-handed (x right, y up, z away) and so is
// the camera: it looks along its +z with +y up.
struct CameraView {
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 1.0f;  // half the view's height, world units
    float nearPlane = 0.05f;
    float farPlane = 50.0f;
    glm::mat4 view{1.0f};  // world to camera; ViewFromPose or LookAt make one
    uint32_t layerMask = ~0u;
    RenderTarget* target = nullptr;  // none: the screen
    ClearFlags clear = ClearFlags::ColorAndDepth;
    glm::vec4 clearColor{0, 0, 0, 1};
    ViewportRect viewport;
};

// The inverse of the camera's own placement: its position and rotation in the world.
glm::mat4 ViewFromPose(glm::vec3 position, glm::quat rotation);
glm::mat4 LookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up = {0, 1, 0});
// GL's clip space (z from -1 to 1), for a viewport of the given width / height.
glm::mat4 ProjectionMatrix(const CameraView& camera, float aspect);
glm::vec3 CameraPosition(const CameraView& camera);

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // unit length
};
// The ray through a point of the viewport given in fractions from its top left (as touches are).
Ray ViewportRay(const CameraView& camera, float aspect, glm::vec2 point);
// Where a world point shows: x and y as fractions of the viewport from its top left, z its depth along the view.
glm::vec3 WorldToViewport(const CameraView& camera, float aspect, glm::vec3 world);

// The sun: one direction for the whole scene, with a shadow map over a square around shadowCenter. The table
// (the plane at shadowCenter's height) reads a blurred copy, which is both soft and cheap for a surface that
// fills the screen; other surfaces read the map itself.
struct DirectionalLight {
    glm::vec3 direction{-0.25f, -1.0f, 0.35f};  // the way the light travels; need not be unit length
    glm::vec3 color{1.0f};
    float intensity = 0.6f;
    // An upward face in full light gets ambient plus intensity, about 1: a surface shows its own colour.
    glm::vec3 skyAmbient{0.45f, 0.45f, 0.5f};      // light from above
    glm::vec3 groundAmbient{0.25f, 0.22f, 0.28f};  // light bounced from below
    bool shadows = true;
    float shadowStrength = 0.6f;   // 0: no darkening, 1: black
    float shadowSoftness = 0.05f;  // the blur's radius on the table, world units
    glm::vec3 shadowCenter{0.0f};
    float shadowExtent = 1.5f;  // half the side of the square the shadow covers, world units
    int shadowMapSize = 512;
    float shadowBias = 0.0015f;  // world units along the light
};

// Draws draw lists: a shadow pass for the light, then the camera's opaque items front to back by material, then
// transparent ones back to front. Keeps its buffers between frames so that a frame allocates nothing, and keeps
// the shadow while no caster and not the light has changed (pieces at rest, a second camera).
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const CameraView& camera, std::span<const DrawItem> items, const DirectionalLight& light);

    // The last frame's shadow map (depth), for looking at.
    const std::shared_ptr<Texture>& ShadowMap() const;
    // Items the last Render drew, after the layer mask and the view's bounds.
    int DrawnItems() const { return _drawn; }

private:
    struct Sorted {
        uint64_t key;
        uint32_t index;
    };
    struct Gpu;

    void RenderShadows(std::span<const DrawItem> items, const DirectionalLight& light);
    // Where the casters' shadows can fall on the table, into _tableReach.
    void FindTableReach(std::span<const DrawItem> items, const DirectionalLight& light);
    void RenderTableShadow(const DirectionalLight& light);
    // The items whose pixels meet the box to draw again, in the order to draw them.
    void SortItems(std::span<const DrawItem> items, const CameraView& camera, const glm::ivec4& redraw);
    void DrawSorted(std::span<const DrawItem> items, std::span<const Sorted> order, bool receiveShadows,
                    const glm::mat4& viewProjection);
    // Draws an item that takes the table's shadow: where it may fall with it, elsewhere with the shader's variant
    // that looks nothing up.
    void DrawInTableShadow(const DrawItem& item, const glm::mat4& viewProjection);

    static uint64_t ShadowSignature(std::span<const DrawItem> items, const DirectionalLight& light);

    std::unique_ptr<Gpu> _gpu;
    std::vector<Sorted> _opaque, _transparent;
    // What the shadow map shows; when nothing that casts has moved, the map is kept rather than drawn again.
    uint64_t _shadowSignature = 0;
    glm::mat4 _shadowMatrix{1.0f};
    // Where on the table's plane the kept table shadow may darken anything: x and z from min to max.
    struct TableReach {
        glm::vec2 min{0.0f}, max{0.0f};
        float height = 0;
        bool any = false;
    } _tableReach;
    int _drawn = 0;
};

}  // namespace engine

namespace engine {

// The engine's lit and unlit materials with their colour (and optional texture, multiplied in) set.
// Candy: glossy soft pieces. Matte: the table and flat things on it, in the table's soft shadow.
// Unlit: colour times texture times vertex colour (particles, markers); blended unless opaque.
std::shared_ptr<Material> CandyMaterial(glm::vec4 color, std::shared_ptr<Texture> texture = nullptr);
std::shared_ptr<Material> MatteMaterial(glm::vec4 color, std::shared_ptr<Texture> texture = nullptr);
std::shared_ptr<Material> UnlitMaterial(glm::vec4 color, std::shared_ptr<Texture> texture = nullptr,
                                        BlendMode blend = BlendMode::Alpha);

}  // namespace engine
