#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/gfx/texture.h"
#include "game/fluid/fluid_config.h"
#include "game/fluid/slab.h"

namespace engine {
class Material;
}  // namespace engine

namespace tincture {

// Spreads the dye that the tools inject over one piece: a two-dimensional fluid on the GPU, in the texture
// space of the piece's mesh, run as a chain of full-screen passes between render targets. A velocity field
// (stable fluids with vorticity confinement) carries a dye field; the piece's boundary mask keeps both inside
// it. The dye target is the main texture of the piece's display material, so what the solver computes is what
// the player sees.
//
// The dye holds the amount of dye in alpha (0: none yet) and its colour premultiplied by it in RGB, so a piece
// shows it as piece colour × (1 - alpha) + RGB. A boundary mask is open (velocity and dye may go there) where
// its red channel is at least one half; everything else is wall.
class FluidSimulation : public engine::Component {
public:
    // The settings in use: LowConfig when the solver wakes.
    std::shared_ptr<FluidConfig> Config;
    // The settings of the prepared object, shared by every solver made from it.
    std::shared_ptr<FluidConfig> LowConfig;

    std::shared_ptr<engine::Material> SplatMaterial;
    std::shared_ptr<engine::Material> SplatVelocityMaterial;
    // The piece's material that shows the dye as its main texture.
    std::shared_ptr<engine::Material> DisplayMaterial;
    // The curl on its own; a step works the curl out inside the vorticity pass and does not run it.
    std::shared_ptr<engine::Material> CurlMaterial;
    std::shared_ptr<engine::Material> VorticityMaterial;
    std::shared_ptr<engine::Material> DivergenceMaterial;
    std::shared_ptr<engine::Material> ClearMaterial;
    std::shared_ptr<engine::Material> PressureMaterial;
    std::shared_ptr<engine::Material> GradientMaterial;
    std::shared_ptr<engine::Material> AdvectMaterial;
    // The same pass for the dye, which holds no wall marks and is filtered as it is read.
    std::shared_ptr<engine::Material> AdvectDyeMaterial;
    // And the same with a splat of the dye after it.
    std::shared_ptr<engine::Material> AdvectSplatDyeMaterial;
    std::shared_ptr<engine::Material> FillMaterial;
    // A group's advection, splats and fills of a frame, over all of its members' dyes at once.
    std::shared_ptr<engine::Material> GroupDyeMaterial;
    // The velocity splat and the divergence over a group's fields, each field with its own mask.
    std::shared_ptr<engine::Material> GroupSplatVelocityMaterial;
    std::shared_ptr<engine::Material> GroupDivergenceMaterial;

    // Velocity in simulation cells a second (two half floats), SimResolution² in FieldArea of its target.
    DoubleSlab VelocitySlab;
    // Dye colour and amount (8-bit RGBA), DyeResolution² in DyeArea of its target.
    DoubleSlab DyeSlab;
    // One half float each, SimResolution² in FieldArea.
    DoubleSlab PressureSlab;
    Slab DivergenceSlab;
    // Written by the curl pass alone.
    Slab CurlSlab;

    // Where the grid's fields (velocity, pressure, divergence, curl) lie in their targets. A solver's own targets
    // reach from (0, 0) to the area's far corner; what lies before the area is unused, so that the area falls
    // evenly on the software renderer's tiles. In a group, the targets are the group's and the area its place.
    engine::PixelRect FieldArea{};
    // Where the dye lies in its targets: all of them, or in a group the member's place.
    engine::PixelRect DyeArea{};

    // The boundary mask in use.
    std::shared_ptr<engine::Texture> BoundryTex;
    // Open everywhere: the boundary when the configuration's NoBorderMode is 1.
    std::shared_ptr<engine::Texture> EmptyTex;

    // The piece is finished: steps and splats change nothing.
    bool IsDone = false;
    bool IsCreatedTextures = false;
    // The piece's place in the level.
    int Index = 0;
    // The colour of the last dye splat, which the fill pass moves toward.
    glm::vec4 lastColor{0.0f};

    // The display material's property that takes the dye, and the one that tells where in it the dye lies: its
    // corner and size in texture coordinates, with a size of 0 for the whole texture.
    static constexpr std::string_view kMainTexture = "uMainTex";
    static constexpr std::string_view kDyeArea = "uDyeArea";
    // The pixels of a shown dye texture that hold the piece's dye, by its kDyeArea.
    static engine::PixelRect ShownDye(const engine::Texture& dye, glm::vec4 area);
    // The most solvers stepped as one.
    static constexpr int kGroupSize = 4;

    // The shared material of the renderer of piece `index` of the level in play; CreateTextures shows the dye
    // on it. The level flow sets it; while it is empty (or gives none) the solver keeps its DisplayMaterial.
    static inline std::function<std::shared_ptr<engine::Material>(int index)> PieceDisplayMaterial;

    void Awake() override;
    // Runs a group's dye work of the frame, once every tool has stepped and splatted.
    void LateUpdate() override;
    void OnDestroy() override;

    // A fresh set of cleared targets on this boundary, shown on DisplayMaterial: the level's shared solver
    // calls it for each new piece. The previous dye target stays with whoever shows it.
    void Init(std::shared_ptr<engine::Texture> boundary, int index = 0);
    // Takes the piece's boundary and place without making anything: a solver of its own piece makes its
    // targets at the first step of a tool on it.
    void SetBorder(std::shared_ptr<engine::Texture> boundary, int index);
    // Makes and clears the targets unless they exist and shows the dye on piece Index; the active tool calls
    // it before every step.
    void CreateTextures();
    // One step of the fluid.
    void Step();
    // Injects velocity along (dx, dy) × splatForce and dye of `color` at (x, y) in texture coordinates.
    void Splat(float x, float y, float dx, float dy, glm::vec4 color, float splatForce = 1.0f, float radius = 1.0f);
    // Step() and then Splat(...) in a pass fewer: the dye's splat is blended in as the dye is advected.
    void StepAndSplat(float x, float y, float dx, float dy, glm::vec4 color, float splatForce = 1.0f,
                      float radius = 1.0f);
    // Moves the piece's dye one pass further toward the last injected colour, also once the piece is done.
    void Fill();
    // The same: the fill always moves toward the last injected colour, whatever colour a caller has in mind.
    void Fill(glm::vec4 /*color*/) { Fill(); }
    // As far as `count` fill passes would move the dye, in one pass: each texel takes the passes' compounded
    // share at once. A fill front then grows one texel a call rather than `count`.
    void FillPasses(int count);
    // Marks the piece done and hands over its dye: its target, in which the dye lies at DyeArea (in a group, the
    // group's target).
    std::shared_ptr<engine::RenderTarget> EndSimulation();

    // Steps these solvers (each of a piece of its own, made from the same prepared object; by kGroupSize) as one
    // from now on, for as long as they keep their targets. Their grid fields, and their dyes, move side by side
    // into shared targets and each pass runs over all of them at once: the software renderer gives a pass's tiles
    // to its threads, and one 96² field fills only four. A member's velocity splats reach the shared field first
    // thing at the group's next step, which the first of them to step in a frame runs for all. Its dye work (the
    // advection, splat and fill) waits for the frame's LateUpdate, where one pass does all of the members', in that
    // order; a call that the pass could not do after what waits (a second fill, a step after a splat) runs what
    // waits first. The pieces show their dyes from the shared
    // target (kDyeArea). The epic fill calls it, a syringe stepping every piece each frame. Done solvers, and
    // those in a group already, are left as they are.
    static void StepTogether(std::span<FluidSimulation* const> solvers);
    bool InGroup() const { return _group != nullptr; }

private:
    struct SplatArguments {
        glm::vec4 point;
        glm::vec4 push;
        glm::vec4 color;
        float radius;
    };
    // The grid fields that a pass runs over: a solver's own, or a group's side by side.
    struct Fields {
        DoubleSlab* velocity;
        DoubleSlab* pressure;
        Slab* divergence;
        engine::PixelRect area;  // all of them
        int stride = 0;          // from one field's corner to the next one's along the row; 0 for one field
        std::array<std::shared_ptr<engine::Texture>, kGroupSize> masks;  // each field's boundary
        std::vector<engine::PixelRect> rects;                            // what the passes draw of them
    };
    // The rectangles of a square target (in its own texels) that can change on a boundary, found once for it.
    struct Changing {
        std::vector<engine::PixelRect> rects;
        std::shared_ptr<engine::Texture> boundary;
        int side = 0;
        const std::vector<engine::PixelRect>& On(const std::shared_ptr<engine::Texture>& mask, int side, int reach);
    };
    // What a group member's dye waits for until the group's dye pass.
    struct DyeWork {
        bool advect = false;
        std::optional<SplatArguments> splat;
        int fillPasses = 0;
        glm::vec4 fillColor{0.0f};
    };
    struct Group;

    SplatArguments MakeSplat(float x, float y, float dx, float dy, glm::vec4 color, float splatForce, float radius);
    // The step up to the dye: the velocity made free of divergence and advected; in a group, the group's step.
    void StepVelocity();
    void StepVelocity(const Fields& fields);
    void StepGroup();
    // The member's dye work waiting for the group's dye pass; what is asked of it first runs what waits, unless the
    // pass can do both in its order (advection, splat, fill).
    DyeWork& QueuedDye(bool advect, bool splat, bool fill);
    void RunGroupDye();
    void AdvectDye(const SplatArguments* splat);
    // At once, or with the group's next step.
    void SplatVelocity(const SplatArguments& splat);
    void AllocateTargets();
    void LeaveGroup();
    void ClearWithPass();
    Fields OwnFields();
    // A pass over the fields of a field's target, and one over the dye.
    void FieldPass(engine::Material& material, engine::RenderTarget& target, const Fields& fields) const;
    void FieldPass(engine::Material& material, DoubleSlab& slab, const Fields& fields) const;
    void DyePass(engine::Material& material);
    // Where a pass finds its fields (from the corner of the first, `stride` apart in a row) and each dye's size.
    void SetLayout(engine::Material& material, const engine::PixelRect& fields, int stride, glm::ivec2 dye) const;
    // What the passes draw of the dye and of a field: near the piece, on this boundary.
    const std::vector<engine::PixelRect>& ChangingDye();
    const std::vector<engine::PixelRect>& ChangingField();
    void ShowDye();
    float StepTime() const;
    glm::vec4 TexelSize() const;

    std::shared_ptr<Group> _group;
    Changing _changingDye, _changingField;
    int _place = 0;  // in the group
};

}  // namespace tincture
