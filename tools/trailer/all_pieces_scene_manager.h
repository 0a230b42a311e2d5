#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ease.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace engine {
class Material;
}

namespace tincture {

class ColorPalette;
class FluidSimulation;
class HandController;
class LevelPrefabController;
class SyringeActor;

// The falling scene: every piece of a level falls as a soft body.
class MarketingManager : public engine::Component {
public:
    int LevelId = 0;
    std::shared_ptr<engine::Material> fluidDisplay;

    void MakeItRain();
};

// Builds a level with every piece hanging in place at once and dyeable; the three scenes that do it differ
// only in the rows of Variant.
class AllPiecesBuild : public engine::Component {
public:
    int LevelId = 0;
    engine::Ref<SyringeActor> Syringe;
    engine::Ref<tincture::ColorPalette> ColorPalette;
    engine::Ref<LevelPrefabController> level;
    // Per piece, by index, where the variant takes them from the scene.
    std::vector<engine::Ref<FluidSimulation>> fluidSimulations;
    std::vector<std::shared_ptr<engine::Material>> pieceMaterials;

    static constexpr glm::vec3 kGravity{0, -8, 0};

    void GenerateLevel();
    void AttachPiece(engine::Object& piece, engine::Object& attachmentPoint);
    void Clear();

protected:
    struct Variant {
        // Each piece shows the one material fluidDisplay, with one solver for them all, rather than its own.
        bool sharedDisplay = false;
        // The solver object stands at the origin rather than keeping its x and z.
        bool solverAtOrigin = false;
        bool updateOffscreen = false;
        bool refreshAfterGenerated = true;
        bool hideTool = false;
        bool canFall = true;
    };
    virtual Variant Row() const = 0;
    virtual void RaiseGenerated() = 0;
    // The single display material of a shared-display build.
    virtual std::shared_ptr<engine::Material> SharedDisplay() const { return nullptr; }
    virtual bool FallThemAllNow() const { return false; }
    virtual void FallIn(const std::vector<engine::Ref<engine::Object>>&) {}
    virtual void BeforeBuild() {}

private:
    bool PreparePiece(engine::Object& piece, int index);
    engine::Ref<engine::Object> _built;
};

// Every piece with its own solver and material; with FallThemAll the pieces fall in together.
class AllPiecesSceneManager : public AllPiecesBuild {
public:
    bool FallThemAll = false;
    float FallHeight = 1;
    float FallDuration = 1;
    engine::Ease FallEase = engine::Ease::InQuad;
    static inline engine::Event<> OnLevelGenerated;

protected:
    Variant Row() const override { return {}; }
    void RaiseGenerated() override { OnLevelGenerated.Raise(); }
    bool FallThemAllNow() const override { return FallThemAll; }
    void FallIn(const std::vector<engine::Ref<engine::Object>>& points) override;
};

// One solver and one display material for all the pieces, so that one dye field spans the whole model.
class AllPiecesFullEffectSceneManager : public AllPiecesBuild {
public:
    bool FallThemAll = false;
    float FallHeight = 1;
    float FallDuration = 1;
    engine::Ease FallEase = engine::Ease::InQuad;
    std::shared_ptr<engine::Material> fluidDisplay;
    static inline engine::Event<> OnLevelGenerated;

protected:
    Variant Row() const override { return {.sharedDisplay = true}; }
    void RaiseGenerated() override { OnLevelGenerated.Raise(); }
    std::shared_ptr<engine::Material> SharedDisplay() const override { return fluidDisplay; }
    bool FallThemAllNow() const override { return FallThemAll; }
    void FallIn(const std::vector<engine::Ref<engine::Object>>& points) override;
};

// As the all-pieces build with the tool hidden: a hand that the mouse moves presses the pieces instead. Key A
// swaps the tool and the hand.
class HandWiggleSceneManager : public AllPiecesBuild {
public:
    engine::Ref<HandController> hand;
    glm::vec3 initialSyringePosition{0};
    static inline engine::Event<> OnLevelGenerated;

    void Update() override;

protected:
    Variant Row() const override {
        return {.solverAtOrigin = true,
                .updateOffscreen = true,
                .refreshAfterGenerated = false,
                .hideTool = true,
                .canFall = false};
    }
    void RaiseGenerated() override { OnLevelGenerated.Raise(); }
    void BeforeBuild() override;
};

// Falls in: each attachment point rises by height and comes back down in duration.
void FallPiecesIn(const std::vector<engine::Ref<engine::Object>>& points, float height, float duration,
                  engine::Ease ease);

}  // namespace tincture
