#include "game/tools/tool_models.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/shader.h"
#include "game/data/unlockable_mesh_data.h"
#include "game/tools/tool_meshes.h"

namespace tincture {
namespace {

constexpr std::string_view kResourcePrefix = "UnlockableData/";
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kSteel{0.8f, 0.83f, 0.9f, 1};
constexpr glm::vec4 kRubber{0.36f, 0.34f, 0.4f, 1};
constexpr glm::vec4 kMarks{1, 1, 1, 1};
constexpr int kRoundSegments = 32;
constexpr int kNeedleSegments = 12;

enum class Flange { Wings, Round, Rings, Square };
enum class Hub { Cone, Bead, Long };

// What tells the models apart: their colours, the shape of the finger grip and the hub, the needle's length.
struct ToolStyle {
    int id;
    glm::vec4 accent;
    glm::vec4 grip;
    glm::vec4 glass;
    Flange flange;
    Hub hub;
    float needleTop;  // where the needle enters the hub
};

// The default model first, then the unlock order.
const ToolStyle kStyles[] = {
    {-1, {0.47f, 0.36f, 0.95f, 1}, {0.98f, 0.98f, 1, 1}, {0.9f, 0.94f, 1, 0.1f}, Flange::Wings, Hub::Cone, 0.245f},
    {0, {0.2f, 0.78f, 0.62f, 1}, {0.96f, 1, 0.98f, 1}, {0.88f, 1, 0.95f, 0.12f}, Flange::Round, Hub::Bead, 0.245f},
    {1, {1, 0.45f, 0.42f, 1}, {1, 0.93f, 0.9f, 1}, {1, 0.94f, 0.92f, 0.1f}, Flange::Wings, Hub::Long, 0.2f},
    {2, {1, 0.74f, 0.16f, 1}, {1, 0.98f, 0.9f, 1}, {1, 0.98f, 0.88f, 0.12f}, Flange::Rings, Hub::Cone, 0.245f},
    {3, {0.25f, 0.58f, 1, 1}, {0.92f, 0.96f, 1, 1}, {0.86f, 0.93f, 1, 0.14f}, Flange::Square, Hub::Bead, 0.28f},
    {4, {1, 0.4f, 0.72f, 1}, {1, 0.94f, 0.98f, 1}, {1, 0.9f, 0.96f, 0.12f}, Flange::Round, Hub::Long, 0.245f},
    {5, {0.22f, 0.2f, 0.42f, 1}, {1, 0.85f, 0.4f, 1}, {0.9f, 0.9f, 1, 0.16f}, Flange::Rings, Hub::Bead, 0.26f},
};

const ToolStyle* FindStyle(int id) {
    for (const auto& style : kStyles)
        if (style.id == id) return &style;
    return nullptr;
}

std::shared_ptr<engine::Mesh> Barrel() {
    MeshBuilder b;
    LatheOptions glass{.segments = kRoundSegments};
    b.Lathe({{0.048f, 0.292f},
             {0.07f, 0.302f},
             {0.088f, 0.318f},
             {tool_shapes::kBarrelRadius, 0.34f},
             {tool_shapes::kBarrelRadius, 0.72f},
             {0.1f, 0.735f}},
            glass);
    return b.Build();
}

void Needle(MeshBuilder& b, float top) {
    LatheOptions steel{.segments = kNeedleSegments, .color = kSteel, .capEnd = true};
    b.Lathe({{0, 0}, {0.004f, 0.012f}, {0.008f, 0.03f}, {0.008f, top}}, steel);
}

void HubPart(MeshBuilder& b, Hub hub, float needleTop, glm::vec4 color) {
    LatheOptions options{.segments = kRoundSegments / 2, .color = color, .capStart = true};
    switch (hub) {
        case Hub::Cone:
            b.Lathe({{0.016f, needleTop - 0.04f},
                     {0.024f, needleTop - 0.03f},
                     {0.03f, needleTop + 0.01f},
                     {0.046f, 0.28f},
                     {0.05f, 0.3f}},
                    options);
            break;
        case Hub::Bead:
            b.Lathe({{0.014f, needleTop - 0.03f},
                     {0.03f, needleTop - 0.015f},
                     {0.036f, needleTop + 0.005f},
                     {0.03f, needleTop + 0.025f},
                     {0.046f, 0.285f},
                     {0.05f, 0.3f}},
                    options);
            break;
        case Hub::Long:
            b.Lathe({{0.014f, needleTop - 0.02f},
                     {0.02f, needleTop - 0.01f},
                     {0.022f, 0.26f},
                     {0.04f, 0.28f},
                     {0.05f, 0.3f}},
                    options);
            break;
    }
}

void FlangePart(MeshBuilder& b, Flange flange, glm::vec4 color) {
    const float low = tool_shapes::kBarrelTop - 0.012f, high = tool_shapes::kBarrelTop + 0.01f;
    auto disc = [&](glm::vec2 scale, float radius) {
        LatheOptions options{.segments = kRoundSegments, .color = color, .sectionScale = scale};
        b.Lathe({{0, low},
                 {radius - 0.01f, low},
                 {radius - 0.002f, low + 0.004f},
                 {radius + 0.002f, (low + high) / 2},
                 {radius - 0.002f, high - 0.004f},
                 {radius - 0.01f, high},
                 {0, high}},
                options);
    };
    switch (flange) {
        case Flange::Wings: disc({2.1f, 1.0f}, 0.11f); break;
        case Flange::Round: disc({1.0f, 1.0f}, 0.15f); break;
        case Flange::Square: b.Box({0, (low + high) / 2, 0}, {0.42f, high - low, 0.2f}, color); break;
        case Flange::Rings: {
            disc({1.0f, 1.0f}, 0.115f);
            constexpr int kRingPoints = 24;
            constexpr float kRingRadius = 0.05f, kRingX = 0.16f;
            for (float side : {-1.0f, 1.0f}) {
                std::vector<glm::vec3> path;
                for (int i = 0; i < kRingPoints; ++i) {
                    float a = glm::two_pi<float>() * static_cast<float>(i) / kRingPoints;
                    path.push_back(
                        {side * (kRingX + kRingRadius * std::cos(a)), (low + high) / 2, kRingRadius * std::sin(a)});
                }
                b.Sweep(path, 0.012f, 8, color, true);
            }
            break;
        }
    }
}

// Graduation marks printed on the side of the barrel that faces the player.
void Marks(MeshBuilder& b) {
    constexpr int kMarkCount = 6;
    for (int i = 0; i <= kMarkCount; ++i) {
        float y =
            tool_shapes::kDyeBottom + 0.03f + (tool_shapes::kDyeTravel - 0.03f) * static_cast<float>(i) / kMarkCount;
        float width = i % 2 == 0 ? 0.05f : 0.03f;
        b.Box({0, y, -tool_shapes::kBarrelRadius - 0.0015f}, {width, 0.006f, 0.003f}, kMarks);
    }
}

std::shared_ptr<engine::Mesh> Fittings(const ToolStyle& style) {
    MeshBuilder b;
    Needle(b, style.needleTop);
    HubPart(b, style.hub, style.needleTop, style.accent);
    FlangePart(b, style.flange, style.grip);
    Marks(b);
    return b.Build();
}

std::shared_ptr<engine::Shader> ToolShader(std::string_view name) {
    return engine::Shader::Load(name);
}

}  // namespace

namespace tool_shapes {

std::shared_ptr<engine::Mesh> SyringeDye() {
    MeshBuilder b;
    b.Lathe({{0, kDyeBottom - 0.003f},
             {0.05f, kDyeBottom - 0.002f},
             {0.075f, kDyeBottom + 0.003f},
             {kBoreRadius, kDyeBottom + 0.015f},
             {kBoreRadius, kDyeBottom + kDyeTravel}},
            {.segments = kRoundSegments, .heightRange = {kDyeBottom, kDyeBottom + kDyeTravel}});
    return b.Build();
}

std::shared_ptr<engine::Mesh> SyringePiston() {
    MeshBuilder b;
    b.Lathe({{0, 0},
             {0.07f, 0},
             {kBoreRadius + 0.001f, 0.006f},
             {kBoreRadius + 0.001f, 0.014f},
             {0.077f, 0.019f},
             {kBoreRadius + 0.001f, 0.024f},
             {kBoreRadius + 0.001f, 0.034f},
             {0.07f, 0.04f},
             {0.03f, 0.046f}},
            {.segments = kRoundSegments, .color = kRubber});
    constexpr float kRodBottom = 0.04f, kRodTop = 0.46f;
    b.Box({0, (kRodBottom + kRodTop) / 2, 0}, {0.085f, kRodTop - kRodBottom, 0.014f}, kWhite);
    b.Box({0, (kRodBottom + kRodTop) / 2, 0}, {0.014f, kRodTop - kRodBottom, 0.085f}, kWhite);
    b.Lathe({{0, kRodTop - 0.005f},
             {0.085f, kRodTop - 0.005f},
             {0.097f, kRodTop + 0.005f},
             {0.095f, kRodTop + 0.02f},
             {0.08f, kRodTop + 0.028f},
             {0, kRodTop + 0.03f}},
            {.segments = kRoundSegments, .color = kWhite});
    return b.Build();
}

std::shared_ptr<engine::Mesh> DropperTube() {
    MeshBuilder b;
    b.Lathe({{0.011f, 0}, {0.016f, 0.03f}, {0.03f, 0.11f}, {0.05f, 0.17f}, {0.056f, 0.2f}, {0.056f, 0.56f}},
            {.segments = kRoundSegments});
    return b.Build();
}

std::shared_ptr<engine::Mesh> DropperDye() {
    MeshBuilder b;
    b.Lathe({{0, 0.012f}, {0.007f, 0.03f}, {0.023f, 0.11f}, {0.043f, 0.17f}, {0.048f, 0.2f}, {0.048f, 0.52f}},
            {.segments = kRoundSegments, .heightRange = {0.012f, 0.52f}});
    return b.Build();
}

std::shared_ptr<engine::Mesh> DropperCollar() {
    MeshBuilder b;
    b.Lathe({{0.055f, 0.52f}, {0.064f, 0.525f}, {0.068f, 0.54f}, {0.068f, 0.585f}, {0.06f, 0.595f}, {0, 0.597f}},
            {.segments = kRoundSegments, .color = kWhite, .capStart = true});
    return b.Build();
}

std::shared_ptr<engine::Mesh> DropperBulb() {
    MeshBuilder b;
    b.Lathe({{0.052f, 0},
             {0.068f, 0.02f},
             {0.084f, 0.07f},
             {0.088f, 0.13f},
             {0.08f, 0.2f},
             {0.055f, 0.25f},
             {0.024f, 0.272f},
             {0, 0.276f}},
            {.segments = kRoundSegments, .capStart = true});
    return b.Build();
}

std::shared_ptr<engine::Mesh> RingQuad() {
    return MeshBuilder().Quad().Build();
}

}  // namespace tool_shapes

namespace tool_materials {

std::shared_ptr<engine::Material> Part(glm::vec4 color) {
    return engine::CandyMaterial(color);
}

std::shared_ptr<engine::Material> Glass(glm::vec4 tint) {
    auto material = engine::Material::Create(ToolShader("tools/glass.glsl"),
                                             {.blend = engine::BlendMode::Alpha, .depthWrite = false});
    material->SetQueue(engine::RenderQueue::Transparent);
    material->SetColor("uColor", tint);
    return material;
}

std::shared_ptr<engine::Material> DyeBody() {
    auto material = engine::Material::Create(ToolShader("tools/dye_body.glsl"), {.cull = engine::CullMode::None});
    material->SetColor("uColor", kWhite);
    material->SetFloat("_DyeSize", 1);
    material->SetVector("_DyePercentages", glm::vec4(1, 0, 0, 0));
    return material;
}

std::shared_ptr<engine::Material> Ring(glm::vec4 fill) {
    auto material = engine::Material::Create(
        ToolShader("tools/ring.glsl"),
        {.blend = engine::BlendMode::Alpha, .depthTest = false, .depthWrite = false, .cull = engine::CullMode::None});
    material->SetQueue(engine::RenderQueue::Overlay);
    material->SetColor("uColor", fill);
    material->SetFloat("_Arc2", 360);
    return material;
}

}  // namespace tool_materials

std::string_view ToolModelName(int id) {
    static constexpr std::string_view kNames[] = {"Classic",     "Candy Pop",  "Mint Breeze", "Sunny Drop",
                                                  "Berry Blast", "Ocean Wave", "Golden Star"};
    return id >= -1 && id <= 5 ? kNames[id + 1] : std::string_view("Syringe");
}

const std::vector<int>& ToolModelIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const auto& style : kStyles) all.push_back(style.id);
        return all;
    }();
    return ids;
}

std::shared_ptr<UnlockableMeshData> BuildToolModel(int id) {
    const ToolStyle* style = FindStyle(id);
    if (!style) return nullptr;
    auto model = std::make_shared<UnlockableMeshData>();
    model->Id = id;
    model->MidModel = tool_shapes::SyringeDye();
    model->BaseModel = Barrel();
    model->Base2Model = Fittings(*style);
    model->BaseMaterials = {tool_materials::Glass(style->glass)};
    // The second fittings material colours the piston.
    model->Base2Materials = {tool_materials::Part(kWhite), tool_materials::Part(style->accent)};
    return model;
}

std::shared_ptr<UnlockableMeshData> LoadToolModel(int id) {
    if (auto model = engine::Resources::Load<UnlockableMeshData>(UnlockableMeshData::ResourcePath(id))) return model;
    engine::LogError("There is no tool model {}; the default one is used", id);
    return engine::Resources::Load<UnlockableMeshData>(UnlockableMeshData::ResourcePath(kDefaultToolModel));
}

void RegisterToolModels() {
    engine::Resources::RegisterLoader<UnlockableMeshData>(
        [](std::string_view path) -> std::shared_ptr<UnlockableMeshData> {
            if (!path.starts_with(kResourcePrefix)) return nullptr;
            auto number = path.substr(kResourcePrefix.size());
            int id = 0;
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), id);
            if (error != std::errc() || end != number.data() + number.size()) return nullptr;
            return BuildToolModel(id);
        });
}

}  // namespace tincture
