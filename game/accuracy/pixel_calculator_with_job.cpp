/*
 * Scores dye by comparing pieces one after another. CalculatePieces gathers them and starts a
 * routine that calls Compare for each; Compare draws into a small target, reads it back and
 * schedules a count job, and LateUpdate adds that job's counts to the totals. _piecesLeft holds
 * the compares still owed, and _isComparingPieces drops when it runs out, whether through a count
 * or a failure. The totals keep growing until Reset, which CalculatePieces does not call.
 */
#include "game/accuracy/pixel_calculator_with_job.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "game/data/game_config.h"
#include "game/fluid/fluid_simulation.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"

namespace tincture {
namespace {

constexpr int kChannels = 4;

// A piece never dyed shows no dye texture: it compares as bare everywhere inside its mask.
const std::shared_ptr<engine::Texture>& BareDye() {
    // Made at the first use and then kept, so that all undyed pieces share one transparent texel.
    static std::shared_ptr<engine::Texture> held;
    if (!held) {
        held = engine::Texture::Create({1, 1});
        const std::uint8_t none[kChannels] = {0, 0, 0, 0};
        held->Upload(none);
    }
    return held;
}

std::vector<ComparedPiece> PiecesOfLevelInPlay() {
    std::vector<ComparedPiece> found;
    auto* manager = LevelManager::Instance();
    auto* level = manager ? manager->Level.TryGet() : nullptr;
    if (!level) return found;
    // The level's lists run parallel by index, and the two others may be shorter than pieces. A
    // gap leaves the default: a white target, or no boundary, which makes Compare throw so that
    // the piece counts for nothing.
    for (std::size_t i = 0; i < level->pieces.size(); ++i) {
        ComparedPiece piece;
        if (auto* object = level->pieces[i].TryGet())
            if (auto* renderer = object->GetComponentInChildren<engine::MeshRenderer>(true))
                if (const auto* material = renderer->DrawnMaterial()) {
                    piece.dye = material->GetTexture(FluidSimulation::kMainTexture);
                    piece.dyeArea = material->GetVector(FluidSimulation::kDyeArea);
                }
        if (i < level->boundaryTex.size()) piece.boundary = level->boundaryTex[i];
        if (i < level->materials.size() && level->materials[i])
            piece.target = level->materials[i]->GetVector(ColorData::kMainColor);
        found.push_back(std::move(piece));
    }
    return found;
}

// The compare target's floats as the bytes the count job reads: A, R, G, B, each 0 to 255.
std::vector<std::uint8_t> ToArgbBytes(const std::vector<float>& rgba) {
    std::vector<std::uint8_t> argb(rgba.size());
    // Clamping comes first because a float target can hold values outside 0 to 1, which would not
    // fit a byte. The ignored red of 0.30 becomes 77, between the limits 20 and 129, so
    // VerdictOfRed leaves it out.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i + kChannels <= rgba.size(); i += kChannels) {
        // Alpha moves to the front, which puts red at byte 1, where CountComparedPixels looks for
        // it.
        argb[i + 0] = byte(rgba[i + 3]);
        argb[i + 1] = byte(rgba[i + 0]);
        argb[i + 2] = byte(rgba[i + 1]);
        argb[i + 3] = byte(rgba[i + 2]);
    }
    return argb;
}

}  // namespace

void PixelCalculatorWithJob::CalculateJob::Execute() const {
    *ColorInts = CountComparedPixels(*colors);
}

void PixelCalculatorWithJob::EnsureMaterial() {
    if (!CompareMaterial) CompareMaterial = engine::Material::Create(engine::Shader::Load("compare_dye.glsl"));
}

void PixelCalculatorWithJob::EnsureTarget() {
    // The target is reused from piece to piece and made again only when Resolution has changed.
    if (_rt && _rt->Size() == glm::ivec2(Resolution)) return;
    engine::RenderTargetOptions options;
    options.format = engine::TextureFormat::RGBA16F;
    options.filter = engine::TextureFilter::Linear;
    options.wrap = engine::TextureWrap::Clamp;
    _rt = engine::RenderTarget::Create(glm::ivec2(Resolution), options);
}

void PixelCalculatorWithJob::Reset() {
    CompletedPixels = 0;
    NotCompletedPixels = 0;
}

void PixelCalculatorWithJob::CalculatePieces() {
    if (GameConfig::Instance().Model.AccuracyMode <= 0) return;
    // An earlier run must end here, or its remaining pieces would be compared as well and take
    // their share off the new _piecesLeft.
    StopRoutine(_routine);
    // A compare already scheduled still adds its counts in the next after-frame step.
    _piecesLeft = IsJobScheduled ? 1 : 0;
    auto pieces = Pieces ? Pieces() : PiecesOfLevelInPlay();
    // Set here, before the first compare, which comes only after two frame ends, so a caller
    // polling IsComparingPieces does not take the wait for the end. With no pieces but a job
    // pending it stays true until LateUpdate has added that job.
    _isComparingPieces = !pieces.empty() || _piecesLeft > 0;
    if (pieces.empty()) return;
    _routine = StartRoutine(*this, ComparePieces(std::move(pieces)));
}

engine::Routine PixelCalculatorWithJob::ComparePieces(std::vector<ComparedPiece> pieces) {
    // Added rather than assigned, since a job from before may still be owed: three pieces and one
    // such job make four.
    _piecesLeft += static_cast<int>(pieces.size());
    for (const ComparedPiece& piece : pieces) {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        try {
            Compare(piece.dye, piece.boundary, piece.target, piece.dyeArea);
        } catch (const std::exception& e) {
            // The level must still close: this piece counts for nothing.
            engine::LogException(e, "PixelCalculatorWithJob.Compare");
            // A compare that throws has scheduled no job, so LateUpdate will not take this piece
            // off. Without the decrement here _isComparingPieces would stay true for good.
            if (--_piecesLeft <= 0) _isComparingPieces = false;
        }
    }
}

void PixelCalculatorWithJob::Compare(const std::shared_ptr<engine::Texture>& dye,
                                     const std::shared_ptr<engine::Texture>& boundary, glm::vec4 target,
                                     glm::vec4 dyeArea) {
    // Checked before anything is drawn or scheduled. ComparePieces catches this; a direct caller
    // of Compare gets the exception.
    if (!boundary) throw std::invalid_argument("a piece has no boundary mask");
    EnsureMaterial();
    EnsureTarget();
    CompareMaterial->SetColor("_targetColor", target);
    CompareMaterial->SetTexture("_uTarget", dye ? dye : BareDye());
    CompareMaterial->SetVector("_dyeArea", dye ? dyeArea : glm::vec4(0.0f));
    CompareMaterial->SetTexture("_uBoundary", boundary);
    CompareMaterial->SetFloat("_radius", Radius);
    engine::Blit(nullptr, _rt.get(), *CompareMaterial);

    // A job still pending (a compare outside the comparison, by the development key) is added first.
    if (IsJobScheduled) LateUpdate();
    pixels = ToArgbBytes(engine::ReadPixelsFloat(*_rt));
    _calculateJob.ColorInts = std::make_shared<PixelCounts>();
    _calculateJob.colors = std::make_shared<const std::vector<std::uint8_t>>(pixels);
    // The lambda copies the job, but both copies point to the same counters: the worker fills them
    // and LateUpdate reads them through _calculateJob.
    _calculateJobHandle = engine::ScheduleJob([job = _calculateJob] { job.Execute(); });
    IsJobScheduled = true;
}

void PixelCalculatorWithJob::LateUpdate() {
    if (!IsJobScheduled) return;
    IsJobScheduled = false;
    // The counters belong to the worker until this returns; reading them earlier would be a data
    // race.
    _calculateJobHandle.Complete();
    const PixelCounts& counts = *_calculateJob.ColorInts;
    CompletedPixels += counts[static_cast<int>(PixelVerdict::Completed)];
    NotCompletedPixels += counts[static_cast<int>(PixelVerdict::NotCompleted)];
    // This can free the object that counts refers to, so it has to follow both additions.
    _calculateJob = {};
    pixels.clear();
    // A Compare made outside a comparison adds to the totals but leaves _piecesLeft alone.
    if (_isComparingPieces && --_piecesLeft <= 0) {
        _piecesLeft = 0;
        _isComparingPieces = false;
    }
}

void PixelCalculatorWithJob::OnDestroy() {
    // Waits for the worker but drops its counts.
    if (IsJobScheduled) _calculateJobHandle.Complete();
    IsJobScheduled = false;
}

}  // namespace tincture
