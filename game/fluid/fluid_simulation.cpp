#include "game/fluid/fluid_simulation.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/gfx/material.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/texture.h"
#include "game/data/game_config.h"

namespace tincture {
namespace {

using engine::TextureFilter;
using engine::TextureFormat;

// A fixed step keeps the dye's spread per frame the same at any frame rate.
constexpr float kFixedStep = 0.016f;
// A splat fades as exp(-d² / (radius / 100)), d in texture coordinates.
constexpr float kRadiusScale = 100.0f;
constexpr glm::vec4 kCleared{0.0f};
// Jacobi iterations of the pressure solve in one pass.
constexpr int kIterationsPerPass = 2;
// The radius that tells the velocity splat pass a group's field has no splat this step.
constexpr float kNoSplat = -1.0f;
// The software renderer shares a target out among its threads in tiles of this many pixels a side, one thread a
// tile. A pass costs what its fullest tile does: a 96² field drawn from the corner would leave 4096 of its 9216
// cells to one thread. Centred on a tile corner it falls into four equal parts.
constexpr int kRendererTile = 64;

int FieldOrigin(int side) {
    return (kRendererTile - side / 2 % kRendererTile) % kRendererTile;
}

// The grid's targets, in the order that the solver makes them: velocity, divergence, curl, pressure.
void MakeGridTargets(glm::ivec2 size, DoubleSlab& velocity, Slab& divergence, Slab& curl, DoubleSlab& pressure) {
    velocity = DoubleSlab(size.x, size.y, TextureFormat::RG16F, TextureFilter::Linear);
    divergence = Slab(size.x, size.y, TextureFormat::R16F, TextureFilter::Linear);
    curl = Slab(size.x, size.y, TextureFormat::R16F, TextureFilter::Linear);
    pressure = DoubleSlab(size.x, size.y, TextureFormat::R16F, TextureFilter::Linear);
}

// Each field's boundary mask for a pass, by its property for the first field; the others' end in 1, 2 and 3.
void SetMasks(engine::Material& material, std::string_view name,
              const std::array<std::shared_ptr<engine::Texture>, FluidSimulation::kGroupSize>& masks) {
    material.SetTexture(name, masks[0]);
    for (size_t i = 1; i < masks.size(); ++i) material.SetTexture(std::string(name) + char('0' + i), masks[i]);
}

// Only what lies near a piece changes: where its mask is open, and around it as far as the flow reaches out of the
// open cells and the piece's texture filtering reads. Farther out the dye keeps what it was cleared to and the
// fields are never read, so the passes leave it out: most of a piece's targets lie outside its mask. At the tools'
// forces the piece comes out as it would with whole passes; only a far stronger flow could carry back into it dye
// that a splat would have laid beyond the reach. The reaches, in texels of the dye and in cells of the fields,
// around the open mask:
constexpr int kDyeReach = 8;  // three cells of a 256² dye on a 96² field
// The dye's advection reads the field a cell around each of its texels, and a pressure pass two cells around each
// cell.
constexpr int kFieldReach = 5;
// The rectangles lie on a grid of this many rows at most, so that a group's four fit one pass.
constexpr int kChangingRows = engine::kMaxBlitRects / FluidSimulation::kGroupSize;
constexpr uint8_t kOpenByte = 128;  // an open mask texel (its red at least one half)

// The rectangles of a square target of `side` on the mask that the passes draw: in each row of blocks, from the
// first that reaches an open texel of the mask to the last, with rows alike merged.
std::vector<engine::PixelRect> ChangingRects(const engine::Texture& mask, int side, int reach) {
    const std::vector<uint8_t> pixels = engine::ReadPixels(mask);
    const glm::ivec2 size = mask.Size();
    // A texel of the target is open where any mask texel under it is.
    auto open = [&](int x, int y) {
        const int x0 = x * size.x / side, x1 = std::max((x + 1) * size.x / side, x0 + 1);
        const int y0 = y * size.y / side, y1 = std::max((y + 1) * size.y / side, y0 + 1);
        for (int my = y0; my < y1; ++my)
            for (int mx = x0; mx < x1; ++mx)
                if (pixels[(size_t(my) * size.x + mx) * 4] >= kOpenByte) return true;
        return false;
    };
    const int block = (side + kChangingRows - 1) / kChangingRows;
    auto reaches = [&](int bx, int by) {
        for (int y = std::max(by * block - reach, 0); y < std::min((by + 1) * block + reach, side); ++y)
            for (int x = std::max(bx * block - reach, 0); x < std::min((bx + 1) * block + reach, side); ++x)
                if (open(x, y)) return true;
        return false;
    };
    std::vector<engine::PixelRect> rects;
    const int blocks = (side + block - 1) / block;
    for (int by = 0; by < blocks; ++by) {
        int first = 0, last = blocks - 1;
        while (first < blocks && !reaches(first, by)) ++first;
        if (first == blocks) continue;
        while (!reaches(last, by)) --last;
        const int x = first * block, y = by * block;
        const engine::PixelRect rect{x, y, std::min((last + 1) * block, side) - x, std::min(y + block, side) - y};
        if (!rects.empty() && rects.back().x == rect.x && rects.back().width == rect.width &&
            rects.back().y + rects.back().height == rect.y)
            rects.back().height += rect.height;
        else
            rects.push_back(rect);
    }
    return rects;
}

// The rectangles moved to where the area lies in its target.
void AddAt(std::vector<engine::PixelRect>& into, const std::vector<engine::PixelRect>& rects,
           const engine::PixelRect& area) {
    for (engine::PixelRect rect : rects) {
        rect.x += area.x;
        rect.y += area.y;
        into.push_back(rect);
    }
}

// The end of a group member's properties in a pass over the group: none for the first, 1, 2 and 3 for the others.
std::string MemberSuffix(int place) {
    return place ? std::string(1, char('0' + place)) : std::string();
}

}  // namespace

// The grid fields of a group in a row, its dyes in a row of their own, and what each member's velocity splat and dye
// wait for. A member that goes (or takes fresh targets) leaves its field and its dye behind, kept as they are.
struct FluidSimulation::Group {
    std::array<engine::Ref<FluidSimulation>, kGroupSize> members;
    DoubleSlab velocity, pressure;
    Slab divergence, curl;
    DoubleSlab dye;
    engine::PixelRect area{};  // of the fields
    int stride = 0;
    int dyeSide = 0;
    int64_t steppedFrame = -1;
    std::array<std::optional<SplatArguments>, kGroupSize> splats;
    std::array<DyeWork, kGroupSize> dyeWork;

    FluidSimulation* Member(int place) const {
        FluidSimulation* member = members[place].TryGet();
        return member && member->_group.get() == this ? member : nullptr;
    }
};

void FluidSimulation::Awake() {
    Config = LowConfig;
}

void FluidSimulation::LateUpdate() {
    if (_group) RunGroupDye();
}

void FluidSimulation::OnDestroy() {
    LeaveGroup();
    if (!VelocitySlab.Read) return;
    // Whoever shows the dye keeps its texture alive; everything else goes with the solver.
    VelocitySlab = {};
    DyeSlab = {};
    PressureSlab = {};
    DivergenceSlab = {};
    CurlSlab = {};
}

void FluidSimulation::Init(std::shared_ptr<engine::Texture> boundary, int /*index*/) {
    BoundryTex = GameConfig::Instance().Model.NoBorderMode == 1 ? EmptyTex : std::move(boundary);
    AllocateTargets();
    ClearWithPass();
    ShowDye();
}

void FluidSimulation::SetBorder(std::shared_ptr<engine::Texture> boundary, int index) {
    Index = index;
    BoundryTex = GameConfig::Instance().Model.NoBorderMode == 1 ? EmptyTex : std::move(boundary);
}

void FluidSimulation::CreateTextures() {
    if (IsCreatedTextures) return;
    AllocateTargets();
    if (PieceDisplayMaterial)
        if (auto material = PieceDisplayMaterial(Index)) DisplayMaterial = std::move(material);
    for (auto* target :
         {VelocitySlab.Read.get(), VelocitySlab.Write.get(), DyeSlab.Read.get(), DyeSlab.Write.get(),
          PressureSlab.Read.get(), PressureSlab.Write.get(), DivergenceSlab.Read.get(), CurlSlab.Read.get()})
        engine::Clear(target, kCleared);
    ShowDye();
}

void FluidSimulation::Step() {
    if (IsDone || !IsCreatedTextures) return;
    StepVelocity();
    AdvectDye(nullptr);
    ShowDye();
}

void FluidSimulation::Splat(float x, float y, float dx, float dy, glm::vec4 color, float splatForce, float radius) {
    if (IsDone || !IsCreatedTextures) return;
    const SplatArguments splat = MakeSplat(x, y, dx, dy, color, splatForce, radius);
    SplatVelocity(splat);
    if (_group) {
        QueuedDye(false, true, false).splat = splat;
        return;
    }
    SplatMaterial->SetTexture("_uTarget", DyeSlab.Read->Color());
    SplatMaterial->SetVector("_color", splat.color);
    SplatMaterial->SetVector("_point", splat.point);
    SplatMaterial->SetFloat("_radius", splat.radius);
    DyePass(*SplatMaterial);
}

void FluidSimulation::StepAndSplat(float x, float y, float dx, float dy, glm::vec4 color, float splatForce,
                                   float radius) {
    if (IsDone || !IsCreatedTextures) return;
    const SplatArguments splat = MakeSplat(x, y, dx, dy, color, splatForce, radius);
    StepVelocity();
    // The dye moves with the velocity before the splat pushes it, as in a step before the splat.
    AdvectDye(&splat);
    SplatVelocity(splat);
    ShowDye();
}

FluidSimulation::SplatArguments FluidSimulation::MakeSplat(float x, float y, float dx, float dy, glm::vec4 color,
                                                           float splatForce, float radius) {
    lastColor = color;
    return {.point = {x, y, 0.0f, 0.0f},
            .push = {dx * splatForce, dy * splatForce, 0.0f, 1.0f},
            .color = color,
            .radius = radius / kRadiusScale};
}

void FluidSimulation::StepVelocity() {
    if (_group) return StepGroup();
    StepVelocity(OwnFields());
}

void FluidSimulation::StepVelocity(const Fields& fields) {
    const FluidConfig& config = *Config;
    float dt = StepTime();
    glm::vec4 texel = TexelSize();
    DoubleSlab &velocity = *fields.velocity, &pressure = *fields.pressure;

    // The vorticity pass works out the curl itself.
    VorticityMaterial->SetVector("_texelSize", texel);
    VorticityMaterial->SetTexture("_uVelocity", velocity.Read->Color());
    VorticityMaterial->SetFloat("_curl", config.Curl);
    VorticityMaterial->SetFloat("_dt", dt);
    FieldPass(*VorticityMaterial, velocity, fields);

    engine::Material& divergence = fields.stride > 0 ? *GroupDivergenceMaterial : *DivergenceMaterial;
    divergence.SetVector("_texelSize", texel);
    divergence.SetTexture("_uVelocity", velocity.Read->Color());
    SetMasks(divergence, "_boundaryMap", fields.masks);
    FieldPass(divergence, *fields.divergence->Read, fields);

    // The solve starts from a share of the last step's pressure: the first pressure pass scales what it reads,
    // and each pass makes two iterations (the last one a single where the count is odd).
    if (config.PressureIteration <= 0) {
        ClearMaterial->SetTexture("_uTexture", pressure.Read->Color());
        ClearMaterial->SetFloat("_value", config.Pressure);
        FieldPass(*ClearMaterial, pressure, fields);
    }
    PressureMaterial->SetVector("_texelSize", texel);
    PressureMaterial->SetTexture("_uDivergence", fields.divergence->Read->Color());
    for (int done = 0; done < config.PressureIteration; done += kIterationsPerPass) {
        PressureMaterial->SetTexture("_uPressure", pressure.Read->Color());
        PressureMaterial->SetFloat("_scale", done == 0 ? config.Pressure : 1.0f);
        PressureMaterial->SetInt("_iterations", std::min(kIterationsPerPass, config.PressureIteration - done));
        FieldPass(*PressureMaterial, pressure, fields);
    }

    GradientMaterial->SetVector("_texelSize", texel);
    GradientMaterial->SetTexture("_uPressure", pressure.Read->Color());
    GradientMaterial->SetTexture("_uVelocity", velocity.Read->Color());
    FieldPass(*GradientMaterial, velocity, fields);

    AdvectMaterial->SetVector("_texelSize", texel);
    AdvectMaterial->SetTexture("_uVelocity", velocity.Read->Color());
    AdvectMaterial->SetTexture("_uSource", velocity.Read->Color());
    AdvectMaterial->SetFloat("_dt", dt);
    AdvectMaterial->SetFloat("_dissipation", config.VelocityDissipation);
    FieldPass(*AdvectMaterial, velocity, fields);
}

void FluidSimulation::StepGroup() {
    Group& group = *_group;
    if (group.steppedFrame == engine::Time::FrameCount()) return;
    group.steppedFrame = engine::Time::FrameCount();
    // The dye work of the last step, unless a LateUpdate has run it.
    RunGroupDye();
    Fields fields{&group.velocity, &group.pressure, &group.divergence, group.area, group.stride, {}, {}};
    for (int place = 0; place < kGroupSize; ++place) {
        FluidSimulation* member = group.Member(place);
        fields.masks[place] = member ? member->BoundryTex : BoundryTex;
        if (member) AddAt(fields.rects, member->ChangingField(), member->FieldArea);
    }

    // The members' splats since the last step, in one pass; a field without one keeps its velocity.
    if (std::any_of(group.splats.begin(), group.splats.end(), [](const auto& splat) { return splat.has_value(); })) {
        auto& material = *GroupSplatVelocityMaterial;
        material.SetTexture("_uTarget", group.velocity.Read->Color());
        SetMasks(material, "_uBoundary", fields.masks);
        for (int place = 0; place < kGroupSize; ++place) {
            const std::string suffix = MemberSuffix(place);
            const auto& splat = group.splats[place];
            material.SetVector("_point" + suffix, splat ? splat->point : glm::vec4(0.0f));
            material.SetVector("_color" + suffix, splat ? splat->push : glm::vec4(0.0f));
            material.SetFloat("_radius" + suffix, splat ? splat->radius : kNoSplat);
        }
        FieldPass(material, group.velocity, fields);
        group.splats = {};
    }
    StepVelocity(fields);

    // The shared targets swapped: every member reads the newest.
    for (int place = 0; place < kGroupSize; ++place)
        if (FluidSimulation* member = group.Member(place)) {
            member->VelocitySlab = group.velocity;
            member->PressureSlab = group.pressure;
        }
}

FluidSimulation::DyeWork& FluidSimulation::QueuedDye(bool advect, bool splat, bool fill) {
    const DyeWork& waiting = _group->dyeWork[_place];
    const bool splatOrFill = waiting.splat || waiting.fillPasses > 0;
    if ((advect && (waiting.advect || splatOrFill)) || (splat && splatOrFill) || (fill && waiting.fillPasses > 0))
        RunGroupDye();
    return _group->dyeWork[_place];
}

void FluidSimulation::RunGroupDye() {
    Group& group = *_group;
    const auto waits = [](const DyeWork& work) { return work.advect || work.splat || work.fillPasses > 0; };
    if (std::none_of(group.dyeWork.begin(), group.dyeWork.end(), waits)) return;
    std::vector<engine::PixelRect> rects;
    for (int place = 0; place < kGroupSize; ++place)
        if (FluidSimulation* member = group.Member(place)) AddAt(rects, member->ChangingDye(), member->DyeArea);
    // With no mask open anywhere nothing can change, and the targets stay as they are.
    if (rects.empty()) {
        group.dyeWork = {};
        return;
    }
    engine::Material& material = *GroupDyeMaterial;
    std::array<std::shared_ptr<engine::Texture>, kGroupSize> masks;
    for (int place = 0; place < kGroupSize; ++place) {
        FluidSimulation* member = group.Member(place);
        masks[place] = member ? member->BoundryTex : BoundryTex;
        const DyeWork& work = group.dyeWork[place];
        const std::string suffix = MemberSuffix(place);
        material.SetFloat("_advect" + suffix, work.advect ? 1.0f : 0.0f);
        material.SetVector("_point" + suffix, work.splat ? work.splat->point : glm::vec4(0.0f));
        material.SetVector("_color" + suffix, work.splat ? work.splat->color : glm::vec4(0.0f));
        material.SetFloat("_radius" + suffix, work.splat ? work.splat->radius : kNoSplat);
        material.SetFloat("_passes" + suffix, static_cast<float>(work.fillPasses));
        material.SetVector("_fillColor" + suffix, work.fillColor);
    }
    SetMasks(material, "_uBoundary", masks);
    material.SetTexture("_uVelocity", group.velocity.Read->Color());
    material.SetTexture("_uSource", group.dye.Read->Color());
    material.SetVector("_texelSize", TexelSize());
    material.SetFloat("_dt", StepTime());
    material.SetFloat("_dissipation", Config->DensityDissipation);
    material.SetFloat("_power", Config->FillPower);
    SetLayout(material, group.area, group.stride, glm::ivec2(group.dyeSide));
    engine::BlitRects(*group.dye.Write, material, rects);
    group.dye.Swap();
    group.dyeWork = {};
    for (int place = 0; place < kGroupSize; ++place)
        if (FluidSimulation* member = group.Member(place)) {
            member->DyeSlab = group.dye;
            member->ShowDye();
        }
}

void FluidSimulation::AdvectDye(const SplatArguments* splat) {
    if (_group) {
        DyeWork& work = QueuedDye(true, splat != nullptr, false);
        work.advect = true;
        if (splat) work.splat = *splat;
        return;
    }
    engine::Material& material = splat ? *AdvectSplatDyeMaterial : *AdvectDyeMaterial;
    if (splat) {
        material.SetVector("_point", splat->point);
        material.SetVector("_color", splat->color);
        material.SetFloat("_radius", splat->radius);
    }
    material.SetVector("_texelSize", TexelSize());
    material.SetTexture("_uVelocity", VelocitySlab.Read->Color());
    material.SetTexture("_uSource", DyeSlab.Read->Color());
    material.SetFloat("_dt", StepTime());
    material.SetFloat("_dissipation", Config->DensityDissipation);
    DyePass(material);
}

void FluidSimulation::SplatVelocity(const SplatArguments& splat) {
    if (_group) {
        _group->splats[_place] = splat;
        return;
    }
    const Fields fields = OwnFields();
    SplatVelocityMaterial->SetTexture("_uTarget", VelocitySlab.Read->Color());
    SetMasks(*SplatVelocityMaterial, "_uBoundary", fields.masks);
    SplatVelocityMaterial->SetVector("_point", splat.point);
    SplatVelocityMaterial->SetVector("_color", splat.push);
    SplatVelocityMaterial->SetFloat("_radius", splat.radius);
    FieldPass(*SplatVelocityMaterial, VelocitySlab, fields);
}

void FluidSimulation::Fill() {
    FillPasses(1);
}

void FluidSimulation::FillPasses(int count) {
    if (!IsCreatedTextures || count <= 0) return;
    if (_group) {
        DyeWork& work = QueuedDye(false, false, true);
        work.fillPasses = count;
        work.fillColor = lastColor;
        return;
    }
    FillMaterial->SetFloat("_passes", static_cast<float>(count));
    FillMaterial->SetVector("_texelSize", TexelSize());
    FillMaterial->SetFloat("_power", Config->FillPower);
    FillMaterial->SetTexture("_uTarget", DyeSlab.Read->Color());
    FillMaterial->SetTexture("_uBoundary", BoundryTex);
    FillMaterial->SetColor("_color", lastColor);
    DyePass(*FillMaterial);
    // A finished piece is filled without steps: it shows the newest pass, not the one before.
    ShowDye();
}

std::shared_ptr<engine::RenderTarget> FluidSimulation::EndSimulation() {
    if (_group) RunGroupDye();
    IsDone = true;
    return DyeSlab.Read;
}

void FluidSimulation::AllocateTargets() {
    if (!Config) throw std::logic_error("A dye solver needs its settings: make it from the prepared object");
    LeaveGroup();
    const FluidConfig& config = *Config;
    int dye = config.DyeResolution, sim = config.SimResolution;
    const int origin = FieldOrigin(sim), side = origin + sim;
    FieldArea = {origin, origin, sim, sim};
    DyeArea = {0, 0, dye, dye};
    DyeSlab = DoubleSlab(dye, dye, TextureFormat::RGBA8, TextureFilter::Linear);
    MakeGridTargets({side, side}, VelocitySlab, DivergenceSlab, CurlSlab, PressureSlab);
    IsCreatedTextures = true;
    Config->SplatRadius = GameConfig::Instance().Model.DyeRadius;
    IsDone = false;
}

void FluidSimulation::ClearWithPass() {
    ClearMaterial->SetTexture("_uTexture", VelocitySlab.Read->Color());
    ClearMaterial->SetFloat("_value", 0.0f);
    // Over the whole targets, both of each pair, so that what lies beside a field and what the passes do not draw
    // (away from the piece) is cleared too.
    for (DoubleSlab* slab : {&VelocitySlab, &DyeSlab, &PressureSlab})
        for (int half = 0; half < 2; ++half) {
            engine::Blit(nullptr, slab->Write.get(), *ClearMaterial);
            slab->Swap();
        }
    for (Slab* slab : {&DivergenceSlab, &CurlSlab}) engine::Blit(nullptr, slab->Read.get(), *ClearMaterial);
}

FluidSimulation::Fields FluidSimulation::OwnFields() {
    Fields fields{&VelocitySlab, &PressureSlab, &DivergenceSlab, FieldArea, 0, {}, {}};
    fields.masks.fill(BoundryTex);
    AddAt(fields.rects, ChangingField(), FieldArea);
    return fields;
}

void FluidSimulation::FieldPass(engine::Material& material, engine::RenderTarget& target, const Fields& fields) const {
    SetLayout(material, fields.area, fields.stride, glm::ivec2(DyeArea.width, DyeArea.height));
    engine::BlitRects(target, material, fields.rects);
}

void FluidSimulation::FieldPass(engine::Material& material, DoubleSlab& slab, const Fields& fields) const {
    if (fields.rects.empty()) return;
    FieldPass(material, *slab.Write, fields);
    slab.Swap();
}

void FluidSimulation::SetLayout(engine::Material& material, const engine::PixelRect& fields, int stride,
                                glm::ivec2 dye) const {
    material.SetVector("_fieldOrigin", glm::vec2(fields.x, fields.y));
    material.SetVector("_fieldSize", glm::vec2(FieldArea.width, FieldArea.height));
    material.SetFloat("_fieldStride", static_cast<float>(stride));
    material.SetVector("_dyeSize", glm::vec2(dye));
}

void FluidSimulation::DyePass(engine::Material& material) {
    SetLayout(material, FieldArea, 0, glm::ivec2(DyeArea.width, DyeArea.height));
    const auto& rects = ChangingDye();
    // With no mask open anywhere nothing can change, and the targets stay as they are.
    if (rects.empty()) return;
    engine::BlitRects(*DyeSlab.Write, material, rects);
    DyeSlab.Swap();
}

const std::vector<engine::PixelRect>& FluidSimulation::ChangingDye() {
    return _changingDye.On(BoundryTex, DyeArea.width, kDyeReach);
}

const std::vector<engine::PixelRect>& FluidSimulation::ChangingField() {
    return _changingField.On(BoundryTex, FieldArea.width, kFieldReach);
}

const std::vector<engine::PixelRect>& FluidSimulation::Changing::On(const std::shared_ptr<engine::Texture>& mask,
                                                                    int side, int reach) {
    if (boundary != mask || this->side != side) {
        rects = mask ? ChangingRects(*mask, side, reach) : std::vector<engine::PixelRect>{{0, 0, side, side}};
        boundary = mask;
        this->side = side;
    }
    return rects;
}

engine::PixelRect FluidSimulation::ShownDye(const engine::Texture& dye, glm::vec4 area) {
    const glm::vec2 size(dye.Size());
    if (area.z <= 0.0f) return {0, 0, dye.Width(), dye.Height()};
    const glm::ivec2 corner = glm::round(glm::vec2(area) * size), extent = glm::round(glm::vec2(area.z, area.w) * size);
    return {corner.x, corner.y, extent.x, extent.y};
}

void FluidSimulation::ShowDye() {
    if (!DisplayMaterial) return;
    DisplayMaterial->SetTexture(kMainTexture, DyeSlab.Read->Color());
    DisplayMaterial->SetFloat("uUseTexture", 1);
    const glm::vec2 size(DyeSlab.Read->Size());
    const bool whole = DyeArea.width == int(size.x) && DyeArea.height == int(size.y);
    DisplayMaterial->SetVector(kDyeArea, whole ? glm::vec4(0.0f)
                                               : glm::vec4(glm::vec2(DyeArea.x, DyeArea.y) / size,
                                                           glm::vec2(DyeArea.width, DyeArea.height) / size));
}

void FluidSimulation::StepTogether(std::span<FluidSimulation* const> solvers) {
    std::vector<FluidSimulation*> free;
    for (FluidSimulation* solver : solvers)
        if (solver && !solver->_group && !solver->IsDone && std::find(free.begin(), free.end(), solver) == free.end())
            free.push_back(solver);
    for (size_t first = 0; first + 1 < free.size(); first += kGroupSize) {
        const auto members = std::span(free).subspan(first, std::min<size_t>(kGroupSize, free.size() - first));
        for (FluidSimulation* member : members) member->CreateTextures();
        const int sim = members[0]->Config->SimResolution, dye = members[0]->Config->DyeResolution;
        const int count = int(members.size());
        auto group = std::make_shared<Group>();
        // In a row: four 96² fields fill a row of six tiles, and one pass keeps twelve threads busy.
        const glm::ivec2 extent(count * sim, sim);
        const glm::ivec2 origin(FieldOrigin(extent.x), FieldOrigin(extent.y));
        group->area = {origin.x, origin.y, extent.x, extent.y};
        group->stride = sim;
        group->dyeSide = dye;
        MakeGridTargets(origin + extent, group->velocity, group->divergence, group->curl, group->pressure);
        group->dye = DoubleSlab(count * dye, dye, TextureFormat::RGBA8, TextureFilter::Linear);
        for (auto* target : {group->velocity.Read.get(), group->velocity.Write.get(), group->pressure.Read.get(),
                             group->pressure.Write.get(), group->divergence.Read.get(), group->curl.Read.get(),
                             group->dye.Read.get(), group->dye.Write.get()})
            engine::Clear(target, kCleared);
        for (int place = 0; place < count; ++place) {
            FluidSimulation& member = *members[place];
            // Its field as it stands, flow and pressure, and its dye go on from its place in the group.
            const glm::ivec2 at = origin + glm::ivec2(place * sim, 0), dyeAt(place * dye, 0);
            engine::CopyArea(*member.VelocitySlab.Read, member.FieldArea, *group->velocity.Read, at);
            engine::CopyArea(*member.PressureSlab.Read, member.FieldArea, *group->pressure.Read, at);
            // Into both of the group's: the passes draw only near the pieces.
            for (auto* into : {group->dye.Read.get(), group->dye.Write.get()})
                engine::CopyArea(*member.DyeSlab.Read, member.DyeArea, *into, dyeAt);
            member._group = group;
            member._place = place;
            member.FieldArea = {at.x, at.y, sim, sim};
            member.DyeArea = {dyeAt.x, dyeAt.y, dye, dye};
            member.VelocitySlab = group->velocity;
            member.PressureSlab = group->pressure;
            member.DivergenceSlab = group->divergence;
            member.CurlSlab = group->curl;
            member.DyeSlab = group->dye;
            member.ShowDye();
            group->members[place] = &member;
        }
    }
}

void FluidSimulation::LeaveGroup() {
    // What its dye waited for is dropped: its piece keeps the dye it shows.
    if (_group) _group->dyeWork[_place] = {};
    _group.reset();
    _place = 0;
}

float FluidSimulation::StepTime() const {
    return Config->Time * (GameConfig::Instance().Model.DyeUpdateOld ? engine::Time::Delta() : kFixedStep);
}

glm::vec4 FluidSimulation::TexelSize() const {
    float texel = 1.0f / float(Config->SimResolution);
    return {texel, texel, 0.0f, 0.0f};
}

}  // namespace tincture
