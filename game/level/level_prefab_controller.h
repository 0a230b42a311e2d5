#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/data/color_data.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace tincture {

class FluidSimulation;

// The root of a level: turns the pieces under the soft-body solver into paintable objects, drops them in
// one after another (or all at once), gives each its dye solver, and knows when the last one is done.
class LevelPrefabController : public engine::Component {
public:
    // Built at start, in the order of the solver object's children.
    std::vector<engine::Ref<engine::Object>> pieces;
    // Per piece, width x depth of its collider's world bounds.
    std::vector<float> pieceSizes;
    // Per piece, how many full syringes of dye cover it (SyringesToCover of its mask); set by the level's builder.
    std::vector<float> pieceSyringes;
    // Entry i is the target material of piece i; entry 0 is also the tools' colour at level start.
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::shared_ptr<LevelColor>> ExtraColors;
    std::vector<std::shared_ptr<LevelColor>> NearerColors;
    std::vector<std::shared_ptr<LevelColor>> NearestColors;
    // Per piece, the boundary mask of its dye solver.
    std::vector<std::shared_ptr<engine::Texture>> boundaryTex;
    // Per piece, the point its soft body hangs from.
    std::vector<engine::Ref<engine::Object>> attachmentPoints;
    // Display material each piece gets (a copy of its own) when it becomes active.
    std::shared_ptr<engine::Material> fluidDisplay;
    // Per piece, its marks (eyes, seeds, stitches), drawn over the dye; none for a piece without marks.
    std::vector<std::shared_ptr<engine::Texture>> detailTex;
    // 1-based number of the newest active piece; 0 before the first, pieceCount + 1 after the last.
    int activeIndex = 0;
    bool autoFill = false;
    // The level's shared solver.
    engine::Ref<FluidSimulation> fluidSimulation;
    // Rotation of each piece when it was activated, restored when it lands.
    std::vector<glm::quat> initRotation;
    std::function<void()> LevelEnd;
    engine::Ref<engine::Object> softBodySolver;
    int pieceCount = 0;
    // Invoked, when set, as a fill transition starts by key or PressQ.
    std::function<void()> SyringeColliderDisable;
    bool transitionForNewPiece = false;
    int transitionPassFrameCount = 0;

    void Update() override;

    void StartLevel();
    void NextPiece();
    void OptimizeOldPiece(engine::Object& piece);
    void CreateSoftBody(engine::Object& object, int index);
    void AutoFill();
    void PressQ();

    // The solver a tool dyes piece index with: the piece's own in per-piece modes, else the shared one.
    FluidSimulation* SolverOf(int index) const;
    // The active piece (activeIndex - 1), or nullptr before the first and after the last.
    engine::Object* ActivePiece() const;

    static constexpr float kSolverHeight = 3.31f;
    static constexpr float kDropTime = 0.85f;
    static constexpr float kSettleTime = 1.5f;
    static constexpr float kAimDelay = 0.1f;
    static constexpr int kTransitionFrames = 101;
    static constexpr int kFillPassesPerFrame = 3;
    static constexpr int kPieceLayer = 8;

private:
    void FinishPiece(engine::Object& piece);
    void PrepareSolverForDrop();
    void GiveSolver(engine::Object& piece, int index);
    void Drop(int index);
    engine::Routine Settle(int index);
    void RunTransition();
};

}  // namespace tincture
