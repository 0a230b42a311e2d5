/*
 * Makes the tool models from their designs, along with the meshes, materials and scene objects
 * that the tools are put together from. A model is asked for by id: LoadToolModel turns the id
 * into a resource path, and the loader set up by RegisterToolModels reads the id back from the
 * path and has BuildToolModel run the design's builder. Registration must therefore come before
 * the first load. An unknown id travels back as null, and LoadToolModel answers it with the
 * default model.
 */
#include "game/tools/tool_models.h"

#include <charconv>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/shader.h"
#include "game/data/unlockable_mesh_data.h"
#include "game/tools/tool_designs.h"
#include "game/tools/tool_meshes.h"

namespace tincture {
namespace {

constexpr std::string_view kResourcePrefix = "UnlockableData/";
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRubber{0.36f, 0.34f, 0.4f, 1};
constexpr int kRoundSegments = 32;

// Returns the first design with the id, or null. The pointer leads into the storage behind
// ToolDesigns, so nothing is copied or owned here.
const ToolDesign* FindDesign(int id) {
    for (const auto& design : ToolDesigns())
        if (design.id == id) return &design;
    return nullptr;
}

// The dye inside the bore, of as many sides as the barrel round it.
std::shared_ptr<engine::Mesh> DyeColumn(int sides, bool faceted) {
    using namespace tool_shapes;
    // A column of few flat sides stands in a barrel of as many, which it must fill to its flats.
    const float radius =
        faceted ? kBoreRadius / std::cos(glm::pi<float>() / static_cast<float>(sides)) * 0.96f : kBoreRadius;
    // A polygon's flats lie nearer the axis than its corners, by the cosine of pi / sides. With 6
    // sides the corners go out to 1.155 times the bore radius, and the 0.96 brings them to 1.109,
    // leaving the flats at 0.96 of the bore.
    MeshBuilder b;
    // The tip reaches 0.003 below kDyeBottom, where v is 0, so v is slightly negative there and
    // reaches 1 at the top. The top has no cap and stays open.
    b.Lathe({{0, kDyeBottom - 0.003f},
             {radius * 0.6f, kDyeBottom - 0.002f},
             {radius * 0.9f, kDyeBottom + 0.003f},
             {radius, kDyeBottom + 0.015f},
             {radius, kDyeBottom + kDyeTravel}},
            {.segments = sides, .heightRange = {kDyeBottom, kDyeBottom + kDyeTravel}, .faceted = faceted});
    return b.Build();
}

std::shared_ptr<engine::Shader> ToolShader(std::string_view name) {
    return engine::Shader::Load(name);
}

}  // namespace

namespace tool_shapes {

std::shared_ptr<engine::Mesh> SyringeDye() {
    return DyeColumn(kRoundSegments, false);
}

std::shared_ptr<engine::Mesh> SyringePiston() {
    MeshBuilder b;
    // The face lies at height 0, so the piston's position is the position of its face. The two
    // bands stand 0.001 outside the bore radius and so cover the edge of a round dye column, which
    // is exactly as wide as the bore.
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
    // The rod starts at 0.04, inside the head, which ends at 0.046, so the two overlap without a
    // gap.
    constexpr float kRodBottom = 0.04f, kRodTop = 0.46f;
    // Two thin boxes crossed at right angles give the rod a plus-shaped section, centred at height
    // 0.25 and 0.42 long.
    b.Box({0, (kRodBottom + kRodTop) / 2, 0}, {0.085f, kRodTop - kRodBottom, 0.014f}, kWhite);
    b.Box({0, (kRodBottom + kRodTop) / 2, 0}, {0.014f, kRodTop - kRodBottom, 0.085f}, kWhite);
    // Begins 0.005 below the rod's top, so that the rod ends inside it.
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
    // Open at both ends. The upper end, at 0.56, is hidden within the collar, which spans 0.52 to
    // 0.597.
    b.Lathe({{0.011f, 0}, {0.016f, 0.03f}, {0.03f, 0.11f}, {0.05f, 0.17f}, {0.056f, 0.2f}, {0.056f, 0.56f}},
            {.segments = kRoundSegments});
    return b.Build();
}

std::shared_ptr<engine::Mesh> DropperDye() {
    MeshBuilder b;
    // Follows the tube's profile 0.007 to 0.009 further in, so the two surfaces never coincide. It
    // stops at 0.52, where the collar begins, and v covers exactly this height: at 0.11 it is
    // about 0.19.
    b.Lathe({{0, 0.012f}, {0.007f, 0.03f}, {0.023f, 0.11f}, {0.043f, 0.17f}, {0.048f, 0.2f}, {0.048f, 0.52f}},
            {.segments = kRoundSegments, .heightRange = {0.012f, 0.52f}});
    return b.Build();
}

std::shared_ptr<engine::Mesh> DropperCollar() {
    MeshBuilder b;
    // The cap closes the underside with a disc of radius 0.055, just inside the tube's 0.056.
    b.Lathe({{0.055f, 0.52f}, {0.064f, 0.525f}, {0.068f, 0.54f}, {0.068f, 0.585f}, {0.06f, 0.595f}, {0, 0.597f}},
            {.segments = kRoundSegments, .color = kWhite, .capStart = true});
    return b.Build();
}

std::shared_ptr<engine::Mesh> DropperBulb() {
    MeshBuilder b;
    // Unlike the other dropper parts, this one starts at height 0 instead of its place on the
    // tube, so its object has to carry it there, and scaling that object keeps the base where it
    // is.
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

glm::vec4 Paint(glm::vec3 color, Finish finish) {
    // The vertex alpha carries the finish as a fraction of Candy's enum value, so Candy gives 1. A
    // plain opaque colour such as kWhite therefore has the same alpha as Candy. A finish with a
    // larger value would go past 1.
    constexpr float kSteps = static_cast<float>(Finish::Candy);
    return {color, static_cast<float>(finish) / kSteps};
}

std::shared_ptr<engine::Material> Finished(glm::vec4 color) {
    auto material = engine::Material::Create(ToolShader("tools/finish.glsl"), {});
    material->SetColor("uColor", color);
    return material;
}

std::shared_ptr<engine::Material> Glass(glm::vec4 tint) {
    // The glass is blended but writes no depth, otherwise parts behind it that are drawn later
    // would fail the depth test and vanish.
    auto material = engine::Material::Create(ToolShader("tools/glass.glsl"),
                                             {.blend = engine::BlendMode::Alpha, .depthWrite = false});
    material->SetQueue(engine::RenderQueue::Transparent);
    material->SetColor("uColor", tint);
    return material;
}

std::shared_ptr<engine::Material> DyeBody() {
    // Culling is off because the dye columns are open at the top, where their inner side can be
    // seen.
    auto material = engine::Material::Create(ToolShader("tools/dye_body.glsl"), {.cull = engine::CullMode::None});
    material->SetColor("uColor", kWhite);
    material->SetFloat("_DyeSize", 1);
    // Together with the size of 1, the whole share starts in the first component, so the material
    // has complete values before any dye is set.
    material->SetVector("_DyePercentages", glm::vec4(1, 0, 0, 0));
    return material;
}

std::shared_ptr<engine::Material> Ring(glm::vec4 fill) {
    // Without a depth test the ring shows over whatever stands in front of it. With culling off,
    // the quad, which faces -z, is seen from behind as well.
    auto material = engine::Material::Create(
        ToolShader("tools/ring.glsl"),
        {.blend = engine::BlendMode::Alpha, .depthTest = false, .depthWrite = false, .cull = engine::CullMode::None});
    material->SetQueue(engine::RenderQueue::Overlay);
    material->SetColor("uColor", fill);
    material->SetFloat("_Arc2", 360);
    return material;
}

}  // namespace tool_materials

namespace tool_parts {

engine::Object& Child(engine::Object& parent, const char* name, glm::vec3 position) {
    auto& child = engine::Object::Create(name, &parent);
    // The position is local, so the child follows its parent.
    child.GetTransform().SetLocalPosition(position);
    return child;
}

engine::MeshRenderer& Show(engine::Object& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
    // Both pointers are taken by value and moved on, so a caller that passes a copy can share one
    // mesh or material among several renderers.
    auto& renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    renderer.castsShadows = false;
    return renderer;
}

}  // namespace tool_parts

const std::vector<int>& ToolModelIds() {
    // Filled on the first call and kept, in the order of ToolDesigns with the default first. The
    // returned reference stays valid for the rest of the run.
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const auto& design : ToolDesigns()) all.push_back(design.id);
        return all;
    }();
    return ids;
}

std::string_view ToolModelName(int id) {
    const ToolDesign* design = FindDesign(id);
    // An unknown id gets the default model's name. That second lookup is not tested, so
    // ToolDesigns must always contain kDefaultToolModel.
    return design ? design->name : FindDesign(kDefaultToolModel)->name;
}

std::shared_ptr<UnlockableMeshData> BuildToolModel(int id) {
    const ToolDesign* design = FindDesign(id);
    if (!design) return nullptr;
    ToolBuild build;
    // The builder runs before anything is read from build, since it may also change the glass tint
    // and the dye's sides. What it leaves alone keeps the defaults, such as 32 round sides.
    design->build(build);
    auto model = std::make_shared<UnlockableMeshData>();
    model->Id = id;
    model->MidModel = DyeColumn(build.dyeSides, build.facetedDye);
    model->BaseModel = build.barrel.Build();
    model->Base2Model = build.fittings.Build();
    model->PistonModel = build.piston.Build();
    model->BaseMaterials = {tool_materials::Glass(build.glass)};
    model->Base2Materials = {tool_materials::Finished(), tool_materials::Finished()};
    return model;
}

std::shared_ptr<UnlockableMeshData> LoadToolModel(int id) {
    // A null from the loader leads to the default model, so the result is null only when the
    // default cannot be loaded either.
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
            // The text after the prefix must be a number and nothing else: "12" gives 12, while
            // "12a" stops before the end and is refused, as are an empty rest and a number too
            // large for an int.
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), id);
            if (error != std::errc() || end != number.data() + number.size()) return nullptr;
            return BuildToolModel(id);
        });
}

}  // namespace tincture
