#include "game/fluid/fluid_simulation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/gfx/material.h"
#include "engine/gfx/passes.h"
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
// The software renderer shares a target out among its threads in tiles of this many pixels a side, one thread a
// tile. A pass costs what its fullest tile does: a 96² field drawn from the corner would leave 4096 of its 9216
// cells to one thread. Centred on a tile corner it falls into four equal parts.
constexpr int kRendererTile = 64;

int FieldOrigin(int side) {
    return (kRendererTile - side / 2 % kRendererTile) % kRendererTile;
}

}  // namespace

void FluidSimulation::Awake() {
    Config = LowConfig;
}

void FluidSimulation::OnDestroy() {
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
    const FluidConfig& config = *Config;
    float dt = StepTime();
    glm::vec4 texel = TexelSize();

    // The vorticity pass works out the curl itself.
    VorticityMaterial->SetVector("_texelSize", texel);
    VorticityMaterial->SetTexture("_uVelocity", VelocitySlab.Read->Color());
    VorticityMaterial->SetFloat("_curl", config.Curl);
    VorticityMaterial->SetFloat("_dt", dt);
    FieldPass(*VorticityMaterial, VelocitySlab);

    DivergenceMaterial->SetVector("_texelSize", texel);
    DivergenceMaterial->SetTexture("_uVelocity", VelocitySlab.Read->Color());
    DivergenceMaterial->SetTexture("_boundaryMap", BoundryTex);
    FieldPass(*DivergenceMaterial, *DivergenceSlab.Read);

    // The solve starts from a share of the last step's pressure: the first pressure pass scales what it reads,
    // and each pass makes two iterations (the last one a single where the count is odd).
    if (config.PressureIteration <= 0) {
        ClearMaterial->SetTexture("_uTexture", PressureSlab.Read->Color());
        ClearMaterial->SetFloat("_value", config.Pressure);
        FieldPass(*ClearMaterial, PressureSlab);
    }
    PressureMaterial->SetVector("_texelSize", texel);
    PressureMaterial->SetTexture("_uDivergence", DivergenceSlab.Read->Color());
    for (int done = 0; done < config.PressureIteration; done += kIterationsPerPass) {
        PressureMaterial->SetTexture("_uPressure", PressureSlab.Read->Color());
        PressureMaterial->SetFloat("_scale", done == 0 ? config.Pressure : 1.0f);
        PressureMaterial->SetInt("_iterations", std::min(kIterationsPerPass, config.PressureIteration - done));
        FieldPass(*PressureMaterial, PressureSlab);
    }

    GradientMaterial->SetVector("_texelSize", texel);
    GradientMaterial->SetTexture("_uPressure", PressureSlab.Read->Color());
    GradientMaterial->SetTexture("_uVelocity", VelocitySlab.Read->Color());
    FieldPass(*GradientMaterial, VelocitySlab);

    AdvectMaterial->SetVector("_texelSize", texel);
    AdvectMaterial->SetTexture("_uVelocity", VelocitySlab.Read->Color());
    AdvectMaterial->SetTexture("_uSource", VelocitySlab.Read->Color());
    AdvectMaterial->SetFloat("_dt", dt);
    AdvectMaterial->SetFloat("_dissipation", config.VelocityDissipation);
    FieldPass(*AdvectMaterial, VelocitySlab);
}

void FluidSimulation::AdvectDye(const SplatArguments* splat) {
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
    SplatVelocityMaterial->SetTexture("_uTarget", VelocitySlab.Read->Color());
    SplatVelocityMaterial->SetTexture("_uBoundary", BoundryTex);
    SplatVelocityMaterial->SetVector("_point", splat.point);
    SplatVelocityMaterial->SetVector("_color", splat.push);
    SplatVelocityMaterial->SetFloat("_radius", splat.radius);
    FieldPass(*SplatVelocityMaterial, VelocitySlab);
}

void FluidSimulation::Fill() {
    FillPasses(1);
}

void FluidSimulation::FillPasses(int count) {
    if (!IsCreatedTextures || count <= 0) return;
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
    IsDone = true;
    return DyeSlab.Read;
}

void FluidSimulation::AllocateTargets() {
    if (!Config) throw std::logic_error("A dye solver needs its settings: make it from the prepared object");
    const FluidConfig& config = *Config;
    int dye = config.DyeResolution, sim = config.SimResolution;
    const int origin = FieldOrigin(sim), side = origin + sim;
    FieldArea = {origin, origin, sim, sim};
    DyeSlab = DoubleSlab(dye, dye, TextureFormat::RGBA8, TextureFilter::Linear);
    VelocitySlab = DoubleSlab(side, side, TextureFormat::RG16F, TextureFilter::Linear);
    DivergenceSlab = Slab(side, side, TextureFormat::R16F, TextureFilter::Linear);
    CurlSlab = Slab(side, side, TextureFormat::R16F, TextureFilter::Linear);
    PressureSlab = DoubleSlab(side, side, TextureFormat::R16F, TextureFilter::Linear);
    IsCreatedTextures = true;
    Config->SplatRadius = GameConfig::Instance().Model.DyeRadius;
    IsDone = false;
}

void FluidSimulation::ClearWithPass() {
    ClearMaterial->SetTexture("_uTexture", VelocitySlab.Read->Color());
    ClearMaterial->SetFloat("_value", 0.0f);
    // Over the whole targets, so that what lies beside a field is cleared too.
    for (DoubleSlab* slab : {&VelocitySlab, &DyeSlab, &PressureSlab}) {
        engine::Blit(nullptr, slab->Write.get(), *ClearMaterial);
        slab->Swap();
    }
    for (Slab* slab : {&DivergenceSlab, &CurlSlab}) engine::Blit(nullptr, slab->Read.get(), *ClearMaterial);
}

void FluidSimulation::FieldPass(engine::Material& material, engine::RenderTarget& target) const {
    material.SetVector("_fieldOrigin", glm::vec2(FieldArea.x, FieldArea.y));
    engine::BlitToArea(nullptr, target, material, FieldArea);
}

void FluidSimulation::FieldPass(engine::Material& material, DoubleSlab& slab) const {
    FieldPass(material, *slab.Write);
    slab.Swap();
}

void FluidSimulation::DyePass(engine::Material& material) {
    material.SetVector("_fieldOrigin", glm::vec2(FieldArea.x, FieldArea.y));
    engine::Blit(nullptr, DyeSlab.Write.get(), material);
    DyeSlab.Swap();
}

void FluidSimulation::ShowDye() {
    if (DisplayMaterial)
        DisplayMaterial->SetTexture(kMainTexture, DyeSlab.Read->Color()), DisplayMaterial->SetFloat("uUseTexture", 1);
}

float FluidSimulation::StepTime() const {
    return Config->Time * (GameConfig::Instance().Model.DyeUpdateOld ? engine::Time::Delta() : kFixedStep);
}

glm::vec4 FluidSimulation::TexelSize() const {
    float texel = 1.0f / float(Config->SimResolution);
    return {texel, texel, 0.0f, 0.0f};
}

}  // namespace tincture
