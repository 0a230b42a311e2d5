/*
 * Builds the dye solver in code: registration stores a builder under the prefab's name, and each
 * call of it creates an object, adds a solver and wires it. The wiring makes new pass materials
 * for the solver it is given, while the settings are one object common to all of them. The level's
 * shared solver takes the same wiring without the builder.
 */
#include "game/fluid/fluid_simulation_prefab.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "game/fluid/fluid_simulation.h"

namespace tincture {
namespace {

// `defines` picks a variant of one shader file: advect.glsl serves three passes, plain, with DYE
// and with DYE SPLAT.
std::shared_ptr<engine::Material> PassMaterial(std::string_view file, std::string_view defines = {}) {
    return engine::Material::Create(engine::Shader::Load(std::string("fluid/") + std::string(file), defines));
}

// One settings asset for every solver, as the tools' writes into it are meant for all of them.
const std::shared_ptr<FluidConfig>& SharedLowConfig() {
    static auto config = std::make_shared<FluidConfig>();
    return config;
}

// One texel covers the whole texture space, and 255 in R8 reads as 1.0, above the one half from
// which a mask is open.
std::shared_ptr<engine::Texture> OpenEverywhere() {
    static constexpr uint8_t kOpen = 255;
    auto texture = engine::Texture::Create({1, 1}, {.format = engine::TextureFormat::R8});
    texture->Upload(std::vector<uint8_t>{kOpen});
    return texture;
}

}  // namespace

// Config, DisplayMaterial and BoundryTex stay as they are. LowConfig has to be in place by the
// time the solver wakes, since Config is taken from it then.
void WireFluidSimulation(FluidSimulation& fluid) {
    fluid.LowConfig = SharedLowConfig();
    fluid.SplatMaterial = PassMaterial("splat_dye.glsl");
    fluid.SplatVelocityMaterial = PassMaterial("splat_velocity.glsl");
    fluid.CurlMaterial = PassMaterial("curl.glsl");
    fluid.VorticityMaterial = PassMaterial("vorticity.glsl");
    fluid.DivergenceMaterial = PassMaterial("divergence.glsl");
    fluid.ClearMaterial = PassMaterial("clear.glsl");
    fluid.PressureMaterial = PassMaterial("pressure.glsl");
    fluid.GradientMaterial = PassMaterial("gradient.glsl");
    fluid.AdvectMaterial = PassMaterial("advect.glsl");
    fluid.AdvectDyeMaterial = PassMaterial("advect.glsl", "DYE");
    fluid.AdvectSplatDyeMaterial = PassMaterial("advect.glsl", "DYE SPLAT");
    fluid.FillMaterial = PassMaterial("fill.glsl");
    fluid.GroupDyeMaterial = PassMaterial("group_dye.glsl", "DYE GROUP");
    fluid.GroupSplatVelocityMaterial = PassMaterial("splat_velocity.glsl", "GROUP");
    fluid.GroupDivergenceMaterial = PassMaterial("divergence.glsl", "GROUP");
    fluid.EmptyTex = OpenEverywhere();
}

void RegisterFluidSimulationPrefab() {
    engine::Prefabs::Register(std::string(kFluidSimulationPrefab), [](engine::Object* parent) -> engine::Object& {
        engine::Object& object = engine::Object::Create("FluidSimulation", parent);
        WireFluidSimulation(object.AddComponent<FluidSimulation>());
        return object;
    });
}

}  // namespace tincture
