#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/jobs.h"
#include "engine/core/routine.h"
#include "game/accuracy/accuracy_percent.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Material;
class RenderTarget;
class Texture;
}  // namespace engine

namespace tincture {

// What the compare pass needs of one piece: its dye, its mask and the colour it should end up.
struct ComparedPiece {
    std::shared_ptr<engine::Texture> dye;
    std::shared_ptr<engine::Texture> boundary;
    glm::vec4 target{1};
    // Where in its texture the dye lies: corner and size in texture coordinates, a size of 0 for all of it.
    glm::vec4 dyeArea{0};
};

// Scores the player's dye against each piece's target colour. Each piece is compared on the GPU into a
// tiny target, read back, and its pixels counted on a worker thread; one piece every second frame.
class PixelCalculatorWithJob : public SceneSingleton<PixelCalculatorWithJob> {
public:
    // Counts one piece's read-back pixels on a worker. It owns its counters and its copy of the pixels,
    // so the main thread touches neither until it has waited for the job.
    struct CalculateJob {
        std::shared_ptr<PixelCounts> ColorInts;
        std::shared_ptr<const std::vector<std::uint8_t>> colors;
        void Execute() const;
    };

    // Made from the compare shader at the first compare when the scene sets none.
    std::shared_ptr<engine::Material> CompareMaterial;
    CalculateJob _calculateJob;
    engine::JobHandle _calculateJobHandle;
    std::shared_ptr<engine::RenderTarget> _rt;
    bool IsJobScheduled = false;
    float Radius = 0.02f;
    int Resolution = kDefaultResolution;
    int CompletedPixels = 0;
    int NotCompletedPixels = 0;
    std::vector<std::uint8_t> pixels;

    static constexpr int kDefaultResolution = 32;

    // The pieces of the level in play, in order. By default they come from the level manager's level root;
    // tests and tools may set their own.
    using PieceSource = std::function<std::vector<ComparedPiece>()>;
    static inline PieceSource Pieces;

    void Reset();
    // Starts comparing every piece when accuracy is measured (AccuracyMode above 0).
    void CalculatePieces();
    // One compare pass and one count job, of the dye in dyeArea of its texture (as ComparedPiece has it).
    void Compare(const std::shared_ptr<engine::Texture>& dye, const std::shared_ptr<engine::Texture>& boundary,
                 glm::vec4 target, glm::vec4 dyeArea = glm::vec4(0.0f));
    bool IsComparingPieces() const { return _isComparingPieces; }
    // The score of the counts so far.
    float Percent() const { return AccuracyPercent(CompletedPixels, NotCompletedPixels); }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine ComparePieces(std::vector<ComparedPiece> pieces);
    void EnsureTarget();
    void EnsureMaterial();

    bool _isComparingPieces = false;
    int _piecesLeft = 0;  // compares whose counts are still to be added
    engine::RoutineHandle _routine;
};

}  // namespace tincture
