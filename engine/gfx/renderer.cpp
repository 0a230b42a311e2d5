#include "engine/gfx/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/gl.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"

namespace engine {
namespace {

// The light's camera stands this far back from the shadow's centre, and sees twice as deep.
constexpr float kShadowDistance = 10.0f;
constexpr float kShadowNear = 0.05f;
// The table's shadow has a texel for every this many of the shadow map's, and at least this many a side.
constexpr int kTableShadowDivisor = 4, kTableShadowMinimum = 64;
// The blur's taps reach this far past its radius on each side.
constexpr float kBlurReach = 1.0f;
// Beyond the blur's radius the table's shadow reaches this many of its texels further (the blur's least step and
// the filtered looks at the shadow map and at the table's shadow).
constexpr float kReachTexels = 6.0f;
// The blur's taps reach this many steps to each side of a texel.
constexpr int kBlurTaps = 4;
// Shadow map texels around a point that a look at the map can touch: its filter, and the step off the surface.
constexpr float kMapTexels = 3.0f;
// Texels past the reach that the table's filtered look, and a blur tap's, can touch.
constexpr int kEdgeTexels = 2;
// A light closer than this to the table's plane (its travel's y) casts onto all of it.
constexpr float kGrazing = 0.05f;
constexpr float kEverywhere = 1e6f;
constexpr const char* kNoTableShadow = "NO_TABLE_SHADOW";
constexpr float kSlopeOffset = 2.0f, kConstantOffset = 4.0f;
constexpr int kQueueBits = 16, kProgramBits = 16, kDepthBits = 24;

// The uniform block Frame, laid out as std140 keeps it.
struct FrameBlock {
    glm::mat4 view;
    glm::mat4 projection;
    glm::mat4 viewProjection;
    glm::mat4 shadowMatrix;
    glm::vec4 cameraPosition;
    glm::vec4 lightDirection;  // toward the light; w: intensity
    glm::vec4 lightColor;      // a: shadow strength
    glm::vec4 skyAmbient;
    glm::vec4 groundAmbient;
    glm::vec4 shadowParams;  // x: filter radius in map units, y: bias in depth units, z: 1 with shadows, w: texel
    glm::vec4 tableShadow;   // the table's shadow square: centre x, centre z, 1 / side, table height
    glm::vec4 tableReach;    // where on the table a shadow can fall: least x and z, greatest x and z
};

// A box of pixels from (x0, y0) up to (x1, y1), which it does not include.
using PixelBox = glm::ivec4;
constexpr PixelBox kNoPixels{0};

// How an item drew, and where.
struct ItemLook {
    uint64_t look = 0;
    uint64_t shape = 0;           // of what shapes its shadow
    PixelBox pixels = kNoPixels;  // none when out of the camera's view or layers
    PixelBox shade = kNoPixels;   // where its shadow can fall, on the table or on others; none when it casts none
};

// Where a caster's shadow can fall: from its box down along the light to the table, and a spread wider.
struct ShadowFall {
    bool on = false;
    glm::vec3 travel{0.0f};  // along the light
    float table = 0.0f;      // the table's height
    float spread = 0.0f;
};

// What a camera's picture was last drawn from: the next frame draws again only where something has changed.
struct KeptPicture {
    // The camera's target (only compared: the picture does not keep it alive) and its part of it, in GL's pixels.
    // The screen's picture is kept in `own` and copied onto the screen each frame, since the canvases draw over
    // the screen's.
    RenderTarget* target = nullptr;
    glm::ivec4 box{0};
    std::shared_ptr<RenderTarget> own;
    bool valid = false;
    uint64_t targetRevision = 0;  // of the target's colour, as the last drawing left it
    FrameBlock frame{};
    glm::vec4 clearColor{0.0f};
    uint32_t layerMask = 0;
    std::vector<ItemLook> items;
};

// The pictures kept at once: the cameras of one frame, and a photograph's.
constexpr size_t kKeptPictures = 4;
// The most boxes of a picture drawn again apart in a frame.
constexpr size_t kRedrawAreas = 4;
// A clip w this small or less: the box reaches behind the camera, and may show anywhere.
constexpr float kBehind = 1e-4f;

bool Empty(const PixelBox& box) {
    return box[2] <= box[0] || box[3] <= box[1];
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {glm::min(glm::ivec2(a), glm::ivec2(b)), glm::max(glm::ivec2(a[2], a[3]), glm::ivec2(b[2], b[3]))};
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// From x, y, width and height.
PixelBox Corners(const glm::ivec4& rect) {
    return {rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]};
}

// Where a box of the item's own space can show in the view (x, y, width, height in GL's pixels), a pixel wider
// all round than the box's outline.
PixelBox ScreenBox(const Bounds& bounds, const glm::mat4& clipFromLocal, const glm::ivec4& view) {
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local(corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                        corner & 4 ? bounds.max.z : bounds.min.z);
        glm::vec4 clip = clipFromLocal * glm::vec4(local, 1.0f);
        if (clip.w <= kBehind) return Corners(view);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc), high = glm::max(high, ndc);
    }
    glm::vec2 origin(view[0], view[1]), extent(view[2], view[3]);
    glm::vec2 a = origin + (glm::clamp(low, -1.0f, 1.0f) * 0.5f + 0.5f) * extent;
    glm::vec2 b = origin + (glm::clamp(high, -1.0f, 1.0f) * 0.5f + 0.5f) * extent;
    PixelBox box(glm::ivec2(glm::floor(a)) - 1, glm::ivec2(glm::ceil(b)) + 1);
    PixelBox whole = Corners(view);
    return {glm::max(glm::ivec2(box), glm::ivec2(whole)),
            glm::min(glm::ivec2(box[2], box[3]), glm::ivec2(whole[2], whole[3]))};
}

// FNV-1a, over bytes.
class Hash {
public:
    template <class T>
    Hash& Mix(const T& value) {
        for (size_t i = 0; i < sizeof value; ++i)
            _value = (_value ^ reinterpret_cast<const uint8_t*>(&value)[i]) * 1099511628211ull;
        return *this;
    }
    uint64_t Value() const { return _value; }

private:
    uint64_t _value = 14695981039346656037ull;
};

// Everything that shapes how an item draws.
uint64_t LookOf(const DrawItem& item) {
    const RenderState& state = item.material->State();
    const int values[] = {item.layer,       item.castsShadows, int(state.blend),           state.depthTest,
                          state.depthWrite, int(state.cull),   int(item.material->Queue())};
    return Hash()
        .Mix(item.mesh)
        .Mix(item.material)
        .Mix(item.mesh->Revision())
        .Mix(item.material->Revision())
        .Mix(item.world)
        .Mix(values)
        .Value();
}

// What shapes an item's shadow.
uint64_t ShapeOf(const DrawItem& item) {
    return Hash().Mix(item.mesh).Mix(item.mesh->ShapeVersion()).Mix(item.world).Mix(item.castsShadows).Value();
}

// Where the item's shadow can show in the view: the box that holds its own box and that box cast onto the table.
PixelBox ShadeBox(const DrawItem& item, const ShadowFall& fall, const glm::mat4& viewProjection,
                  const glm::ivec4& view) {
    if (!fall.on || !item.castsShadows) return kNoPixels;
    // A light along the table casts everywhere.
    if (fall.travel.y > -kGrazing) return Corners(view);
    const Bounds& bounds = item.mesh->GetBounds();
    Bounds reach{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local(corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                        corner & 4 ? bounds.max.z : bounds.min.z);
        glm::vec3 p = glm::vec3(item.world * glm::vec4(local, 1.0f));
        glm::vec3 onTable = p + fall.travel * ((fall.table - p.y) / fall.travel.y);
        reach.min = glm::min(reach.min, glm::min(p, onTable));
        reach.max = glm::max(reach.max, glm::max(p, onTable));
    }
    reach.min -= fall.spread, reach.max += fall.spread;
    return ScreenBox(reach, viewProjection, view);
}

glm::vec3 TowardLight(const DirectionalLight& light) {
    glm::vec3 d = glm::length(light.direction) > 0 ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    return -d;
}

// Planes (a, b, c, d) whose positive side is inside, from a clip-space matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

// Half the size of the world box around a transformed box.
glm::vec3 WorldHalfExtent(const Bounds& bounds, const glm::mat4& world) {
    glm::vec3 half = bounds.Size() * 0.5f;
    return glm::abs(glm::vec3(world[0])) * half.x + glm::abs(glm::vec3(world[1])) * half.y +
           glm::abs(glm::vec3(world[2])) * half.z;
}

bool Visible(const std::array<glm::vec4, 6>& planes, const Bounds& bounds, const glm::mat4& world) {
    glm::vec3 center = glm::vec3(world * glm::vec4(bounds.Center(), 1.0f));
    glm::vec3 extent = WorldHalfExtent(bounds, world);
    for (const auto& p : planes) {
        float reach = glm::dot(extent, glm::abs(glm::vec3(p)));
        if (glm::dot(glm::vec3(p), center) + p.w < -reach) return false;
    }
    return true;
}

KeptPicture& KeptFor(std::vector<KeptPicture>& kept, RenderTarget* target, const glm::ivec4& box) {
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const KeptPicture& p) { return p.target == target && p.box == box; });
    if (found == kept.end()) {
        if (kept.size() == kKeptPictures) kept.pop_back();
        found = kept.insert(kept.begin(), KeptPicture{.target = target, .box = box});
    }
    std::rotate(kept.begin(), found, found + 1);
    return kept.front();
}

// Each item's look and its pixels in the view; the count of those that it shows.
int LookAtItems(std::span<const DrawItem> items, uint32_t layerMask, const glm::mat4& viewProjection,
                const std::array<glm::vec4, 6>& planes, const glm::ivec4& view, const ShadowFall& fall,
                std::vector<ItemLook>& looks) {
    looks.resize(items.size());
    int shown = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        looks[i] = {};
        if (!item.mesh || !item.material) continue;
        looks[i].look = LookOf(item);
        looks[i].shape = ShapeOf(item);
        // A caster out of view can still cast into it.
        looks[i].shade = ShadeBox(item, fall, viewProjection, view);
        const Bounds& bounds = item.mesh->GetBounds();
        if (!((layerMask >> (item.layer & 31)) & 1u) || !Visible(planes, bounds, item.world)) continue;
        looks[i].pixels = ScreenBox(bounds, viewProjection * item.world, view);
        ++shown;
    }
    return shown;
}

int64_t Area(const PixelBox& box) {
    return Empty(box) ? 0 : int64_t(box[2] - box[0]) * (box[3] - box[1]);
}

// Adds a box to a few apart: it takes in those it meets, and past the most the two that cost least together
// become one.
void AddArea(std::vector<PixelBox>& areas, PixelBox box) {
    if (Empty(box)) return;
    for (size_t i = 0; i < areas.size();)
        if (Overlap(areas[i], box)) {
            box = Union(box, areas[i]);
            areas.erase(areas.begin() + ptrdiff_t(i));
            i = 0;
        } else {
            ++i;
        }
    areas.push_back(box);
    if (areas.size() <= kRedrawAreas) return;
    size_t a = 0, b = 1;
    int64_t least = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            int64_t cost = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
            if (cost < least) least = cost, a = i, b = j;
        }
    PixelBox both = Union(areas[a], areas[b]);
    areas.erase(areas.begin() + ptrdiff_t(b));
    areas.erase(areas.begin() + ptrdiff_t(a));
    AddArea(areas, both);
}

// Where the kept picture differs from what the items now look like, into areas: none of it, the pixels of the
// items that changed (where they were and where they are) and the fall of the shadows that changed, or all of it
// when anything that every pixel depends on changed. The table's reach follows the casters, whose shadows are
// compared one by one: past them the table is lit whether or not the reach takes it in.
void Changes(const KeptPicture& kept, std::span<const ItemLook> looks, const CameraView& camera,
             const FrameBlock& frame, uint64_t targetRevision, const PixelBox& whole, std::vector<PixelBox>& areas) {
    areas.clear();
    bool same = kept.valid && kept.items.size() == looks.size() && kept.clearColor == camera.clearColor &&
                kept.layerMask == camera.layerMask && targetRevision == kept.targetRevision &&
                std::memcmp(&kept.frame, &frame, offsetof(FrameBlock, tableReach)) == 0;
    if (!same) return AddArea(areas, whole);
    for (size_t i = 0; i < looks.size(); ++i) {
        const ItemLook &now = looks[i], &was = kept.items[i];
        if (now.look != was.look) AddArea(areas, now.pixels), AddArea(areas, was.pixels);
        if (now.shape != was.shape) AddArea(areas, now.shade), AddArea(areas, was.shade);
    }
}

// Copies a picture onto the screen's box (x, y, width, height).
void CopyToScreen(const RenderTarget& picture, const glm::ivec4& box) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.ResolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::Scissor(false);
    glBlitFramebuffer(0, 0, box[2], box[3], box[0], box[1], box[0] + box[2], box[1] + box[3], GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Both binding points now differ from the cache's single one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Current().framebuffer = 0;
}

int TableShadowSide(const DirectionalLight& light) {
    return std::max(kTableShadowMinimum, light.shadowMapSize / kTableShadowDivisor);
}

// How far past a caster's box cast onto the table its blurred shadow can reach.
float TableSpread(const DirectionalLight& light) {
    float texel = 2.0f * light.shadowExtent / float(TableShadowSide(light));
    return light.shadowSoftness + kReachTexels * texel;
}

uint64_t DepthKey(float depth, float farPlane) {
    float unit = std::clamp(depth / std::max(farPlane, 1e-3f), 0.0f, 1.0f);
    return uint64_t(unit * float((1u << kDepthBits) - 1));
}

}  // namespace

struct Renderer::Gpu {
    uint32_t generation = 0;
    GLuint frameBuffer = 0;  // the uniform buffer
    GLuint shadowFramebuffer = 0;
    std::shared_ptr<Texture> shadowMap;
    std::shared_ptr<Shader> shadowShader;
    // The table's shadow, soft and cheap to read: drawn in the light's square and blurred.
    std::unique_ptr<PingPong> table;
    std::shared_ptr<Material> tableMask, tableBlur;
    // By shader name: the variant of a shader that takes the table's shadow without looking it up.
    struct Variant {
        bool tried = false;
        uint32_t generation = 0;
        std::shared_ptr<Shader> shader;
    };
    std::map<std::string, Variant, std::less<>> withoutTableShadow;
    // The pictures of the last cameras drawn, most recent first, and this frame's look at the items.
    std::vector<KeptPicture> kept;
    std::vector<ItemLook> looks;
    std::vector<PixelBox> areas;  // of the picture to draw again

    ~Gpu() {
        if (!gl::Alive(generation)) return;
        glDeleteBuffers(1, &frameBuffer);
        gl::TrackMemory(-int64_t(sizeof(FrameBlock)));
        gl::ForgetFramebuffer(shadowFramebuffer);
        glDeleteFramebuffers(1, &shadowFramebuffer);
    }
};

glm::mat4 ViewFromPose(glm::vec3 position, glm::quat rotation) {
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(pose);
}

glm::mat4 LookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up) {
    return glm::lookAtLH(eye, target, up);
}

glm::mat4 ProjectionMatrix(const CameraView& camera, float aspect) {
    if (camera.projection == Projection::Orthographic) {
        float h = camera.orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, camera.nearPlane, camera.farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearPlane, camera.farPlane);
}

glm::vec3 CameraPosition(const CameraView& camera) {
    return glm::vec3(glm::inverse(camera.view)[3]);
}

Ray ViewportRay(const CameraView& camera, float aspect, glm::vec2 point) {
    glm::mat4 inverse = glm::inverse(ProjectionMatrix(camera, aspect) * camera.view);
    glm::vec2 ndc{point.x * 2.0f - 1.0f, 1.0f - point.y * 2.0f};
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

glm::vec3 WorldToViewport(const CameraView& camera, float aspect, glm::vec3 world) {
    glm::vec4 clip = ProjectionMatrix(camera, aspect) * camera.view * glm::vec4(world, 1.0f);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    float depth = (camera.view * glm::vec4(world, 1.0f)).z;
    return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, depth};
}

Renderer::Renderer() : _gpu(std::make_unique<Gpu>()) {}
Renderer::~Renderer() = default;

const std::shared_ptr<Texture>& Renderer::ShadowMap() const {
    return _gpu->shadowMap;
}

void Renderer::RenderShadows(std::span<const DrawItem> items, const DirectionalLight& light) {
    Gpu& gpu = *_gpu;
    if (!gpu.shadowMap || gpu.shadowMap->Width() != light.shadowMapSize) {
        gpu.shadowMap = Texture::Create({light.shadowMapSize, light.shadowMapSize}, {.format = TextureFormat::Depth});
        gl::BindTexture(0, gpu.shadowMap->Handle());
        // Compared on reading, with the bilinear filter blending four comparisons.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl::BindFramebuffer(gpu.shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu.shadowMap->Handle(), 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (!gpu.shadowShader) gpu.shadowShader = Shader::Load("shadow_depth.glsl");

    glm::vec3 toward = TowardLight(light);
    glm::vec3 up = std::abs(toward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 eye = light.shadowCenter + toward * kShadowDistance;
    glm::mat4 lightView = glm::lookAtLH(eye, light.shadowCenter, up);
    float e = light.shadowExtent;
    glm::mat4 lightProjection = glm::orthoLH_NO(-e, e, -e, e, kShadowNear, kShadowDistance * 2.0f);
    glm::mat4 lightViewProjection = lightProjection * lightView;
    // From clip space to the map's texture coordinates and depth, all 0 to 1.
    glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    _shadowMatrix = toTexture * lightViewProjection;

    gl::BindFramebuffer(gpu.shadowFramebuffer);
    gl::Viewport(0, 0, light.shadowMapSize, light.shadowMapSize);
    gl::Scissor(false);
    gl::SetDepth(true, true);
    gl::SetBlend(BlendMode::Opaque);
    // Both faces: thin soft pieces may be open below.
    gl::SetCull(CullMode::None);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depth back by a slope-dependent amount, so that lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeOffset, kConstantOffset);
    gl::UseProgram(gpu.shadowShader->Program());
    const auto& common = gpu.shadowShader->Common();
    glUniformMatrix4fv(common.shadowViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const DrawItem& item : items) {
        if (!item.castsShadows || !item.mesh || !item.material) continue;
        glUniformMatrix4fv(common.model, 1, GL_FALSE, glm::value_ptr(item.world));
        item.mesh->Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Render(const CameraView& camera, std::span<const DrawItem> items, const DirectionalLight& light) {
    if (!gl::Alive(_gpu->generation)) {
        _gpu = std::make_unique<Gpu>();
        _gpu->generation = gl::Generation();
        glGenBuffers(1, &_gpu->frameBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, _gpu->frameBuffer);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
        gl::TrackMemory(int64_t(sizeof(FrameBlock)));
        glGenFramebuffers(1, &_gpu->shadowFramebuffer);
    }
    Gpu& gpu = *_gpu;

    // Binding the target counts as drawing into it: what it was before tells whether anything else drew there.
    const uint64_t targetRevision = camera.target ? camera.target->Color()->Revision() : 0;
    // The camera's part of its target, in GL's pixels.
    glm::ivec2 size = BindRenderTarget(camera.target);
    auto base = gl::Current().viewport;
    int x = base[0] + int(std::lround(camera.viewport.x * float(size.x)));
    int width = int(std::lround(camera.viewport.width * float(size.x)));
    int height = int(std::lround(camera.viewport.height * float(size.y)));
    int y = base[1] + size.y - int(std::lround(camera.viewport.y * float(size.y))) - height;
    if (width <= 0 || height <= 0) return;
    const glm::ivec4 box(x, y, width, height);

    bool shadows = light.shadows && light.shadowMapSize > 0;
    bool redrawShadows = false;
    if (shadows) {
        uint64_t signature = ShadowSignature(items, light);
        redrawShadows = signature != _shadowSignature || !gpu.table;
        _shadowSignature = signature;
    }
    if (redrawShadows) {
        RenderShadows(items, light);
        FindTableReach(items, light);
    }

    float aspect = float(width) / float(height);
    glm::mat4 projection = ProjectionMatrix(camera, aspect);
    glm::mat4 viewProjection = projection * camera.view;
    glm::vec3 eye = CameraPosition(camera);
    float bias = light.shadowBias / (kShadowDistance * 2.0f - kShadowNear);
    float side = 2.0f * light.shadowExtent;
    FrameBlock frame{
        camera.view,
        projection,
        viewProjection,
        _shadowMatrix,
        glm::vec4(eye, 1.0f),
        glm::vec4(TowardLight(light), light.intensity),
        glm::vec4(light.color, light.shadowStrength),
        glm::vec4(light.skyAmbient, 0.0f),
        glm::vec4(light.groundAmbient, 0.0f),
        glm::vec4(light.shadowSoftness / side, bias, shadows ? 1.0f : 0.0f,
                  1.0f / float(std::max(light.shadowMapSize, 1))),
        glm::vec4(light.shadowCenter.x, light.shadowCenter.z, 1.0f / side, light.shadowCenter.y),
        // No shadow anywhere: a box that holds no point.
        _tableReach.any ? glm::vec4(_tableReach.min, _tableReach.max)
                        : glm::vec4(kEverywhere, kEverywhere, -kEverywhere, -kEverywhere),
    };
    glBindBuffer(GL_UNIFORM_BUFFER, gpu.frameBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof frame, &frame);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, gpu.frameBuffer);
    if (redrawShadows) RenderTableShadow(light);

    // A camera that clears all it shows keeps its picture, and draws again only where something changed. The
    // screen's picture is kept off screen, in the camera's own target, and drawn there.
    KeptPicture* kept = camera.clear == ClearFlags::ColorAndDepth ? &KeptFor(gpu.kept, camera.target, box) : nullptr;
    RenderTarget* into = camera.target;
    glm::ivec4 drawBox = box;
    if (kept && !camera.target) {
        if (!kept->own) kept->own = RenderTarget::Create({width, height}, {.depth = true});
        into = kept->own.get();
        drawBox = {0, 0, width, height};
    }
    auto planes = FrustumPlanes(viewProjection);
    ShadowFall fall;
    if (shadows) {
        float mapTexel = 2.0f * light.shadowExtent / float(light.shadowMapSize);
        fall = {.on = true,
                .travel = -TowardLight(light),
                .table = light.shadowCenter.y,
                .spread = TableSpread(light) + kMapTexels * mapTexel};
    }
    _drawn = LookAtItems(items, camera.layerMask, viewProjection, planes, drawBox, fall, gpu.looks);
    const PixelBox whole = Corners(drawBox);
    if (kept) {
        Changes(*kept, gpu.looks, camera, frame, targetRevision, whole, gpu.areas);
    } else {
        gpu.areas.assign(1, whole);
    }

    if (!gpu.areas.empty()) {
        BindRenderTarget(into);
        gl::Viewport(drawBox[0], drawBox[1], drawBox[2], drawBox[3]);
    }
    for (const PixelBox& area : gpu.areas) {
        gl::Scissor(true, area[0], area[1], area[2] - area[0], area[3] - area[1]);
        if (camera.clear != ClearFlags::None) {
            GLbitfield mask = 0;
            if (int(camera.clear) & int(ClearFlags::Color)) {
                glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
                mask |= GL_COLOR_BUFFER_BIT;
            }
            if (int(camera.clear) & int(ClearFlags::Depth)) {
                gl::SetDepth(gl::Current().depthTest, true);
                mask |= GL_DEPTH_BUFFER_BIT;
            }
            glClear(mask);
        }
        SortItems(items, camera, area);
        DrawSorted(items, _opaque, shadows, viewProjection);
        DrawSorted(items, _transparent, shadows, viewProjection);
    }
    if (into && !gpu.areas.empty()) into->Resolve();
    if (kept) {
        kept->valid = true;
        kept->targetRevision = camera.target ? camera.target->Color()->Revision() : 0;
        kept->frame = frame;
        kept->clearColor = camera.clearColor;
        kept->layerMask = camera.layerMask;
        kept->items.assign(gpu.looks.begin(), gpu.looks.end());
    }
    if (into != camera.target) {
        CopyToScreen(*into, box);
        BindRenderTarget(nullptr);
        gl::Viewport(x, y, width, height);
        gl::Scissor(true, x, y, width, height);
    }
}

void Renderer::SortItems(std::span<const DrawItem> items, const CameraView& camera, const glm::ivec4& redraw) {
    // Sort keys: queue, then for opaque items front to back by the far end of their bounds, program next: the
    // depth test then spares the shading of whatever lies behind them, and the table, which reaches furthest,
    // comes last. Transparent items go far to near by their centres.
    _opaque.clear();
    _transparent.clear();
    const glm::vec3 viewDepth(camera.view[0][2], camera.view[1][2], camera.view[2][2]);
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!Overlap(_gpu->looks[i].pixels, redraw)) continue;
        const Bounds& bounds = item.mesh->GetBounds();
        float depth = (camera.view * item.world * glm::vec4(bounds.Center(), 1.0f)).z;
        uint64_t queue = uint64_t(item.material->Queue()) & ((1u << kQueueBits) - 1);
        if (item.material->Queue() < RenderQueue::Transparent) {
            float farEnd = depth + glm::dot(glm::abs(viewDepth), WorldHalfExtent(bounds, item.world));
            uint64_t program = item.material->GetShader()->Program() & ((1u << kProgramBits) - 1);
            uint64_t key = (queue << (kProgramBits + kDepthBits + 8)) |
                           (DepthKey(farEnd, camera.farPlane) << (kProgramBits + 8)) | (program << 8);
            _opaque.push_back({key, i});
        } else {
            uint64_t far = (1u << kDepthBits) - 1 - DepthKey(depth, camera.farPlane);
            _transparent.push_back({(queue << kDepthBits) | far, i});
        }
    }
    auto byKey = [](const Sorted& a, const Sorted& b) { return a.key < b.key; };
    std::sort(_opaque.begin(), _opaque.end(), byKey);
    std::stable_sort(_transparent.begin(), _transparent.end(), byKey);
}

uint64_t Renderer::ShadowSignature(std::span<const DrawItem> items, const DirectionalLight& light) {
    // Everything that shapes the shadow.
    Hash hash;
    hash.Mix(light.direction).Mix(light.shadowCenter).Mix(light.shadowExtent).Mix(light.shadowSoftness);
    hash.Mix(light.shadowMapSize);
    for (const DrawItem& item : items)
        if (item.castsShadows && item.mesh && item.material) hash.Mix(ShapeOf(item));
    return hash.Value();
}

void Renderer::FindTableReach(std::span<const DrawItem> items, const DirectionalLight& light) {
    _tableReach = {.height = light.shadowCenter.y};
    // Each caster's box, cast along the light onto the table, and widened by how far the blur and the filters
    // spread it.
    glm::vec3 travel = -TowardLight(light);
    float spread = TableSpread(light);
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const DrawItem& item : items) {
        if (!item.castsShadows || !item.mesh || !item.material) continue;
        const Bounds& bounds = item.mesh->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local(corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                            corner & 4 ? bounds.max.z : bounds.min.z);
            glm::vec3 p = glm::vec3(item.world * glm::vec4(local, 1.0f));
            // A light along the table reaches everywhere.
            if (travel.y > -kGrazing) p = glm::vec3(0), low = glm::vec2(-kEverywhere), high = glm::vec2(kEverywhere);
            glm::vec3 onTable = p + travel * ((_tableReach.height - p.y) / std::min(travel.y, -kGrazing));
            low = glm::min(low, glm::vec2(onTable.x, onTable.z));
            high = glm::max(high, glm::vec2(onTable.x, onTable.z));
        }
        _tableReach.any = true;
    }
    // Outside its square the table has no shadow.
    glm::vec2 centre(light.shadowCenter.x, light.shadowCenter.z), half(light.shadowExtent);
    _tableReach.min = glm::max(low - spread, centre - half);
    _tableReach.max = glm::min(high + spread, centre + half);
    _tableReach.any = _tableReach.any && glm::all(glm::lessThan(_tableReach.min, _tableReach.max));
}

void Renderer::RenderTableShadow(const DirectionalLight& light) {
    Gpu& gpu = *_gpu;
    int side = TableShadowSide(light);
    if (!gpu.table || gpu.table->Size().x != side) {
        gpu.table = std::make_unique<PingPong>(glm::ivec2(side), RenderTargetOptions{.format = TextureFormat::R8});
        gpu.tableMask = Material::Create(Shader::Load("table_shadow.glsl"));
        gpu.tableBlur = Material::Create(Shader::Load("blur.glsl"));
    }
    // The table reads no texel outside the reach (lighting.glsl's TableShadowTerm): with no reach there is
    // nothing to draw.
    if (!_tableReach.any) return;
    // The blur's radius is the light's softness, spread over taps one step apart on each side: along x as the
    // shadow map is read, then along z.
    float radius = light.shadowSoftness / (2.0f * light.shadowExtent) * float(side);
    float step = std::max(radius / kBlurReach / 4.0f, 0.5f);
    // Only the texels that the table reads are drawn: the reach's, and the ones its filtered looks touch at its
    // edge; the first pass also the ones the second's taps reach along z.
    glm::vec2 centre(light.shadowCenter.x, light.shadowCenter.z), corner = centre - glm::vec2(light.shadowExtent);
    float perTexel = float(side) / (2.0f * light.shadowExtent);
    glm::ivec2 low = glm::ivec2(glm::floor((_tableReach.min - corner) * perTexel)) - kEdgeTexels;
    glm::ivec2 high = glm::ivec2(glm::ceil((_tableReach.max - corner) * perTexel)) + kEdgeTexels;
    int alongZ = int(std::ceil(kBlurTaps * step)) + kEdgeTexels;
    auto clamped = [side](glm::ivec2 a, glm::ivec2 b) {
        a = glm::clamp(a, glm::ivec2(0), glm::ivec2(side));
        b = glm::clamp(b, a, glm::ivec2(side));
        return PixelRect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    gpu.tableMask->SetTexture("uShadowMap", gpu.shadowMap);
    gpu.tableMask->SetVector("uTexelSize", glm::vec2(1.0f / float(side)));
    gpu.tableMask->SetVector("uDirection", glm::vec2(step, 0.0f));
    Blit(nullptr, gpu.table->Current(), *gpu.tableMask,
         clamped(low - glm::ivec2(0, alongZ), high + glm::ivec2(0, alongZ)));
    gpu.tableBlur->SetVector("uDirection", glm::vec2(0.0f, step));
    gpu.table->Step(*gpu.tableBlur, clamped(low, high));
}

void Renderer::DrawSorted(std::span<const DrawItem> items, std::span<const Sorted> order, bool receiveShadows,
                          const glm::mat4& viewProjection) {
    const Material* applied = nullptr;
    for (const Sorted& sorted : order) {
        const DrawItem& item = items[sorted.index];
        const Shader& shader = *item.material->GetShader();
        if (receiveShadows && shader.Common().tableShadowUnit >= 0) {
            DrawInTableShadow(item, viewProjection);
            applied = nullptr;
            continue;
        }
        if (item.material != applied) {
            item.material->Apply();
            applied = item.material;
            if (shader.Common().shadowMapUnit >= 0)
                gl::BindTexture(shader.Common().shadowMapUnit, receiveShadows ? _gpu->shadowMap->Handle() : 0);
            if (shader.Common().tableShadowUnit >= 0)
                gl::BindTexture(shader.Common().tableShadowUnit, receiveShadows ? _gpu->table->Result()->Handle() : 0);
        }
        const auto& common = shader.Common();
        if (common.model >= 0) glUniformMatrix4fv(common.model, 1, GL_FALSE, glm::value_ptr(item.world));
        if (common.normalMatrix >= 0) {
            glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.world));
            glUniformMatrix3fv(common.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        }
        item.mesh->Draw();
    }
}

void Renderer::DrawInTableShadow(const DrawItem& item, const glm::mat4& viewProjection) {
    Gpu& gpu = *_gpu;
    const Shader& shader = *item.material->GetShader();
    auto& variant = gpu.withoutTableShadow[shader.Name()];
    if (!variant.tried || !gl::Alive(variant.generation)) {
        variant = {.tried = true, .generation = gl::Generation()};
        try {
            variant.shader = Shader::Load(shader.Name(), kNoTableShadow);
        } catch (const std::exception&) {
            // A shader made from text alone has no file to vary: it is drawn whole.
        }
    }
    auto draw = [&](const Shader& program, bool own) {
        if (own)
            item.material->Apply();
        else
            item.material->ApplyOn(program);
        const auto& common = program.Common();
        if (common.shadowMapUnit >= 0) gl::BindTexture(common.shadowMapUnit, gpu.shadowMap->Handle());
        if (common.tableShadowUnit >= 0) gl::BindTexture(common.tableShadowUnit, gpu.table->Result()->Handle());
        if (common.model >= 0) glUniformMatrix4fv(common.model, 1, GL_FALSE, glm::value_ptr(item.world));
        if (common.normalMatrix >= 0) {
            glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.world));
            glUniformMatrix3fv(common.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        }
        item.mesh->Draw();
    };

    // The reach's square on the screen, in the camera's scissor box.
    const auto view = gl::Current().scissorRect;
    glm::ivec4 inside(view[0], view[1], 0, 0);  // x, y, width, height; none while no shadow is kept
    if (_tableReach.any) {
        glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        bool behind = false;
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec4 clip =
                viewProjection * glm::vec4(corner & 1 ? _tableReach.max.x : _tableReach.min.x, _tableReach.height,
                                           corner & 2 ? _tableReach.max.y : _tableReach.min.y, 1.0f);
            behind = behind || clip.w <= kGrazing;
            glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, kGrazing);
            low = glm::min(low, ndc), high = glm::max(high, ndc);
        }
        const auto port = gl::Current().viewport;
        auto toPixels = [&](glm::vec2 ndc) {
            return glm::vec2(port[0], port[1]) + (ndc * 0.5f + 0.5f) * glm::vec2(port[2], port[3]);
        };
        glm::ivec2 a = glm::ivec2(glm::floor(toPixels(low))), b = glm::ivec2(glm::ceil(toPixels(high)));
        if (behind) a = glm::ivec2(view[0], view[1]), b = a + glm::ivec2(view[2], view[3]);
        a = glm::clamp(a, glm::ivec2(view[0], view[1]), glm::ivec2(view[0] + view[2], view[1] + view[3]));
        b = glm::clamp(b, a, glm::ivec2(view[0] + view[2], view[1] + view[3]));
        inside = glm::ivec4(a, b - a);
    }
    bool whole = inside[2] == view[2] && inside[3] == view[3];
    if (whole || !variant.shader) {
        draw(shader, true);
        return;
    }
    if (inside[2] > 0 && inside[3] > 0) {
        gl::Scissor(true, inside[0], inside[1], inside[2], inside[3]);
        draw(shader, true);
    }
    // The rest of the box, in bands below, above, left and right of the reach.
    const int top = inside[1] + inside[3], right = inside[0] + inside[2];
    const glm::ivec4 bands[] = {
        {view[0], view[1], view[2], inside[1] - view[1]},
        {view[0], top, view[2], view[1] + view[3] - top},
        {view[0], inside[1], inside[0] - view[0], inside[3]},
        {right, inside[1], view[0] + view[2] - right, inside[3]},
    };
    for (const glm::ivec4& band : bands) {
        if (band[2] <= 0 || band[3] <= 0) continue;
        gl::Scissor(true, band[0], band[1], band[2], band[3]);
        draw(*variant.shader, false);
    }
    gl::Scissor(true, view[0], view[1], view[2], view[3]);
}

}  // namespace engine

namespace engine {
namespace {

std::shared_ptr<Material> Colored(const char* shader, glm::vec4 color, std::shared_ptr<Texture> texture,
                                  const RenderState& state) {
    auto material = Material::Create(Shader::Load(shader), state);
    material->SetColor("uColor", color);
    material->SetFloat("uUseTexture", texture ? 1.0f : 0.0f);
    if (texture) material->SetTexture("uMainTex", std::move(texture));
    return material;
}

}  // namespace

std::shared_ptr<Material> CandyMaterial(glm::vec4 color, std::shared_ptr<Texture> texture) {
    return Colored("candy.glsl", color, std::move(texture), {});
}

std::shared_ptr<Material> MatteMaterial(glm::vec4 color, std::shared_ptr<Texture> texture) {
    // Without a texture the surface has no look-up to make: the shader without one is cheaper.
    const char* shader = texture ? "matte_textured.glsl" : "matte.glsl";
    return Colored(shader, color, std::move(texture), {});
}

std::shared_ptr<Material> UnlitMaterial(glm::vec4 color, std::shared_ptr<Texture> texture, BlendMode blend) {
    bool opaque = blend == BlendMode::Opaque;
    return Colored("unlit.glsl", color, std::move(texture),
                   {.blend = blend, .depthWrite = opaque, .cull = CullMode::None});
}

}  // namespace engine
