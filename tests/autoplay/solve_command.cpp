// The command that plays a level through to its score: solve, and solve wrong.
//
// It acts as a player would, through touches alone: it takes a colour from the swatch or the 3D palette, steers
// the tool over the piece by dragging, holds until the tool has emptied (or presses the stick button), looks at
// what is still bare, and goes again; then Next, piece after piece, to the results. It reads the level only to
// know where the pieces are and what colour each should be.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/texture.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/accuracy/accuracy_percent.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/data/color_data.h"
#include "game/data/game_config.h"
#include "game/fluid/fluid_simulation.h"
#include "game/framework/ui_context.h"
#include "game/level/color_palette.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"
#include "game/sdkglue/interstitial_notifier.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/syringe_auto_actor.h"
#include "game/tools/syringe_epic_fill_actor.h"
#include "game/tools/syringe_no_fill_actor.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_tutorial.h"
#include "platform/ads/ad_cards.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
namespace {

int& LastAccuracy();

using tincture::GameConfig;
using tincture::LevelManager;
using tincture::LevelPrefabController;
using tincture::SyringeActor;

constexpr double kReadyLimit = 30;
constexpr double kResultsLimit = 60;
constexpr double kHoldLimit = 2;
// A piece counts as done once this share of it holds its colour.
constexpr float kDoneShare = 0.985f;
constexpr int kMaxInjections = 10;
// As the score's compare: the dye's distance from the target colour, and the least amount of dye.
constexpr float kTolerance = 0.12f;
constexpr float kMinAmount = 0.5f;
constexpr int kSteerFrames = 5;
constexpr float kSteerPrecision = 0.01f;
// Corrections of the aim by what the needle points at, and how near (in table units) is near enough.
constexpr int kAimPasses = 4;
constexpr float kAimPrecision = 0.015f;
// The no-fill tool's shortest burst at one spot: its splat needs a moment to grow.
constexpr double kNoFillLeastBurst = 0.4;
// A bare patch holding more than this share of what is bare counts as the piece's only one.
constexpr float kOnePatch = 0.6f;
constexpr double kNextLimit = 6;
constexpr const char* kTutorialNext = "TutorialNext";
// A press of the epic fill that brings no piece on by this share is the last.
constexpr float kLeastGain = 0.01f;
// Around a spot where an injection found no part of the piece, in texture coordinates.
constexpr float kMissedRadius = 0.05f;

LevelManager* Manager() {
    return engine::FindObjectOfType<LevelManager>();
}

LevelPrefabController* Level() {
    auto* manager = Manager();
    return manager ? manager->Level.TryGet() : nullptr;
}

SyringeActor* Tool() {
    auto* manager = Manager();
    return manager ? manager->ActiveDyer.TryGet() : nullptr;
}

glm::vec4 ColorOf(const engine::Material* material) {
    return material ? material->GetVector(tincture::ColorData::kMainColor) : glm::vec4(1);
}

// The swatch holds its colour choices by value or shared.
[[maybe_unused]] const tincture::LevelColor* AsLevelColor(const tincture::LevelColor& choice) {
    return &choice;
}
[[maybe_unused]] const tincture::LevelColor* AsLevelColor(const std::shared_ptr<tincture::LevelColor>& choice) {
    return choice.get();
}

float Distance(glm::vec4 a, glm::vec4 b) {
    return glm::distance(glm::vec3(a), glm::vec3(b));
}

// What the player sees of a piece: its target colour, its mask, and where its texture square lies on the table.
struct PieceView {
    int index = 0;
    engine::Object* object = nullptr;
    glm::vec4 target{1};
    std::vector<uint8_t> mask;
    int maskSize = 0;
    glm::vec2 uvToWorldScale{1}, uvToWorldOffset{0};

    glm::vec3 World(glm::vec2 uv) const {
        glm::vec2 xz = uv * uvToWorldScale + uvToWorldOffset;
        return {xz.x, 0, xz.y};
    }
    // The point of the piece's surface over a texture coordinate, where the dye goes in (the table where it has none).
    glm::vec3 Surface(glm::vec2 uv) const {
        const glm::vec3 table = World(uv);
        auto* collider = object ? object->GetComponent<engine::MeshCollider>() : nullptr;
        engine::RaycastHit hit;
        constexpr float kAbove = 10;
        if (collider && collider->Cast(table + glm::vec3(0, kAbove, 0), {0, -1, 0}, 0, 2 * kAbove, hit))
            return hit.point;
        return table;
    }
    int InsideCount() const {
        int inside = 0;
        for (size_t i = 0; i < mask.size(); i += 4) inside += mask[i] >= 128;
        return inside;
    }
    bool Inside(glm::vec2 uv) const {
        if (maskSize == 0) return true;
        int x = std::clamp(static_cast<int>(uv.x * maskSize), 0, maskSize - 1);
        int y = std::clamp(static_cast<int>(uv.y * maskSize), 0, maskSize - 1);
        return mask[(y * maskSize + x) * 4] >= 128;
    }
};

// How much of a piece holds the wanted colour, and the bare or wrong spot farthest from any good one.
struct Coverage {
    int completed = 0, notCompleted = 0;
    glm::vec2 worst{0.5f};
    // The share of all that is bare or wrong that lies in the patch around worst.
    float patchShare = 1;
    float Share() const { return completed + notCompleted > 0 ? float(completed) / (completed + notCompleted) : 0; }
};

class Solver {
public:
    Solver(Driver& driver, bool wrong) : _driver(driver), _wrong(wrong) {}

    void Run() {
        Until([] { return Manager() && Manager()->Level; }, kReadyLimit, "a level");
        _played = Manager()->Level;
        const bool epic = Manager()->IsEpicFillUnlocked();
        if (!epic) WaitReady();
        auto* manager = Manager();
        const int levelId = manager->LevelId();
        const engine::Ref<LevelPrefabController> played = _played;
        const auto& config = GameConfig::Instance().Model;
        auto* level = Level();
        const int pieces = level->pieceCount;
        const bool allAtOnce = config.ActivePiecesMode == 2;

        if (epic)
            PlayEpicFill(pieces);
        else if (dynamic_cast<tincture::SyringeNoFillActor*>(Tool()))
            PlayNoFill(pieces, allAtOnce);
        else
            for (int i = 0; i < pieces; ++i) {
                if (!allAtOnce) WaitForPiece(i);
                PaintPiece(i);
                if (!allAtOnce && i + 1 < pieces) PressNext();
            }

        float accuracy = -1;
        if (config.AccuracyMode <= 0) accuracy = MeasureLevel();
        if (!LevelEnded(played)) PressNext();
        if (config.AccuracyMode > 0) accuracy = WaitForScore(played);
        LastAccuracy() = static_cast<int>(std::lround(accuracy));
        fmt::print("level {} accuracy {}\n", levelId, LastAccuracy());
        std::fflush(stdout);
    }

private:
    // --- Waiting ---

    static bool LevelEnded(const engine::Ref<LevelPrefabController>& played) {
        auto* manager = Manager();
        return !manager || manager->IsLevelEnding() || manager->IsResultsOpen() || !(manager->Level == played);
    }

    void Until(const std::function<bool()>& condition, double limit, const std::string& what) {
        _driver.Until(
            [&] {
                CloseAds();
                return condition();
            },
            limit, what);
    }

    // No ad, notice of one or tutorial is over the level: the player waits for them to pass.
    static bool Calm() {
        auto* notice = tincture::InterstitialNotifier::Instance();
        auto* tutorial = tincture::UIContext::GetElement<tincture::UITutorial>();
        return !engine::FindObjectOfType<platform::FullScreenAdCard>() && !(notice && notice->IsNoticeRunning()) &&
               !(tutorial && tutorial->IsRunning());
    }

    void WaitCalm() { Until(Calm, kReadyLimit, "the ad and its notice to pass"); }

    // False when the level has ended meanwhile (an emptied no-fill tool moves it on by itself).
    bool WaitReady() {
        Until(
            [this] {
                auto* tool = Tool();
                return LevelEnded(_played) || (Calm() && tool && tool->IsActive && tool->IsMovable());
            },
            kReadyLimit, "the tool to be ready");
        return !LevelEnded(_played);
    }

    void WaitForPiece(int index) {
        Until([index] { return Level() && Level()->activeIndex - 1 >= index; }, kReadyLimit,
              fmt::format("piece {} to drop", index + 1));
        // The player waits for it to land.
        _driver.Seconds(LevelPrefabController::kSettleTime + LevelPrefabController::kAimDelay);
        WaitReady();
    }

    // Ad cards are closed and the first level's tutorial is stepped through, as a player would.
    void CloseAds() {
        for (const auto& control : engine::ui::EventSystem::TappableControls())
            if (control.name == kTutorialNext) {
                _driver.TapAt(control.screenPosition);
                return;
            }
        CloseAdCard(_driver);
    }

    float WaitForScore(const engine::Ref<LevelPrefabController>& played) {
        Until(
            [&played] {
                auto* manager = Manager();
                auto* calculator = engine::FindObjectOfType<tincture::PixelCalculatorWithJob>();
                return manager && (manager->IsResultsOpen() || !(manager->Level == played)) && calculator &&
                       !calculator->IsComparingPieces();
            },
            kResultsLimit, "the results");
        return engine::FindObjectOfType<tincture::PixelCalculatorWithJob>()->Percent();
    }

    // --- Screen and table ---

    static glm::vec2 Fraction(glm::vec3 world) {
        auto* camera = engine::Camera::Main();
        if (!camera) throw std::runtime_error("there is no camera");
        glm::vec3 v = camera->WorldToViewportPoint(world);
        return {v.x, v.y};
    }

    static glm::vec3 TableUnder(glm::vec2 fraction) {
        auto* camera = engine::Camera::Main();
        auto ray = camera->ViewportPointToRay(fraction);
        if (std::abs(ray.direction.y) < 1e-6f) return glm::vec3(0);
        float t = -ray.origin.y / ray.direction.y;
        return ray.origin + ray.direction * std::max(t, 0.0f);
    }

    // What the needle points at, as the hold ring shows it: the first piece along the view through the needle.
    static std::optional<engine::RaycastHit> UnderNeedle() {
        auto* tool = Tool();
        auto* camera = engine::Camera::Main();
        auto* needle = tool ? tool->RayTarget.TryGet() : nullptr;
        if (!camera || !needle) return std::nullopt;
        glm::vec3 origin = camera->GetTransform().Position();
        glm::vec3 direction = needle->GetTransform().Position() - origin;
        if (glm::length(direction) <= 0) return std::nullopt;
        return engine::Physics::Raycast(origin, direction, engine::Physics::kInfinity, engine::Layers::Mask({"Piece"}));
    }

    static bool OnPiece(const std::optional<engine::RaycastHit>& hit, const engine::Object* piece) {
        auto* collider = hit ? hit->collider.TryGet() : nullptr;
        return collider && &collider->GetObject() == piece;
    }

    // Drags the tool to a table point: the finger goes down where the model lies (no control there) and moves by
    // the tool's way over the move speed, quickly, so that nothing on the way holds it long enough to inject.
    // Given the piece, the player then watches the needle rather than the tool's foot: the view through the needle
    // meets a high pillow before the table, or a nearer piece in front of the spot, so the aim is moved on by what
    // it meets until that is the spot on the piece. False when the needle ends over another piece or none.
    bool Steer(glm::vec3 target, const engine::Object* piece = nullptr) {
        auto* tool = Tool();
        const float speed = std::max(GameConfig::Instance().Model.MoveSpeed, 0.1f);
        glm::vec2 start = Fraction({0, 0, 0.05f});
        glm::vec3 finger = TableUnder(start);
        _driver.Down(start);
        auto drag = [&](glm::vec3 way) {
            way.y = 0;
            glm::vec3 from = finger;
            finger += way / speed;
            for (int i = 1; i <= kSteerFrames; ++i)
                _driver.Move(Fraction(from + (finger - from) * (float(i) / kSteerFrames)));
        };
        for (int pass = 0; pass < 3; ++pass) {
            glm::vec3 way = target - tool->GetTransform().Position();
            way.y = 0;
            if (glm::length(way) < kSteerPrecision) break;
            drag(way);
        }
        if (!piece) return true;
        for (int pass = 0; pass < kAimPasses; ++pass) {
            auto hit = UnderNeedle();
            if (!hit) return false;
            glm::vec3 way = target - hit->point;
            way.y = 0;
            if (OnPiece(hit, piece) && glm::length(way) < kAimPrecision) return true;
            drag(way);
        }
        return OnPiece(UnderNeedle(), piece);
    }

    // --- Colours ---

    struct Offer {
        glm::vec4 color;
        std::function<void()> take;
    };

    std::vector<Offer> Offers() {
        std::vector<Offer> offers;
        for (auto* button : engine::FindObjectsOfType<tincture::UIColor>()) {
            const tincture::LevelColor* data = AsLevelColor(button->Data);
            if (!data || data->Colors.empty() || !data->Colors[0] || button->IsRewarded) continue;
            auto position = ScreenOfControl(button->GetObject());
            if (!position) continue;
            offers.push_back({data->Colors[0]->Main, [this, at = *position] { _driver.TapAt(at); }});
        }
        if (!offers.empty()) return offers;
        for (auto* actor : engine::FindObjectsOfType<tincture::ColorActor>()) {
            glm::vec3 at = actor->GetTransform().Position();
            offers.push_back({actor->Color, [this, at] { _driver.TapAt(_driver.ScreenPoint(Fraction(at))); }});
        }
        return offers;
    }

    // The screen point of a control of the canvas that a tap would reach, in the input's pixels.
    static std::optional<glm::vec2> ScreenOfControl(engine::Object& object) {
        for (const auto& control : engine::ui::EventSystem::TappableControls()) {
            if (control.name != object.Name()) continue;
            auto* rect = object.GetComponent<engine::ui::RectTransform>();
            auto* canvas = object.GetComponentInParent<engine::ui::Canvas>();
            if (!rect || !canvas) return control.screenPosition;
            glm::vec2 mine = canvas->CanvasToScreen(rect->CanvasRect().Center());
            if (glm::distance(mine, control.screenPosition) < 2) return control.screenPosition;
        }
        return std::nullopt;
    }

    // The colour to inject into a piece: its own, or the nearest one on offer that is clearly another.
    glm::vec4 Wanted(glm::vec4 target) {
        if (!_wrong) return target;
        float best = std::numeric_limits<float>::max();
        glm::vec4 chosen = target;
        for (const auto& offer : Offers()) {
            float d = Distance(offer.color, target);
            if (d > kTolerance && d < best) {
                best = d;
                chosen = offer.color;
            }
        }
        return chosen;
    }

    void FillWith(glm::vec4 color) {
        auto* tool = Tool();
        if (tool->DyeAmount >= 0.99f && Distance(tool->CurrentColor(), color) < 1e-3f) return;
        // An ad may be up, and the swatch may still be on its way in.
        Until([this] { return Calm() && !Offers().empty(); }, kReadyLimit, "a colour on offer");
        auto offers = Offers();
        const Offer* best = nullptr;
        for (const auto& offer : offers)
            if (!best || Distance(offer.color, color) < Distance(best->color, color)) best = &offer;
        if (!best) throw std::runtime_error("no colour is on offer");
        best->take();
        Until([] { return Tool() && Tool()->IsMovable() && Tool()->IsActive && Tool()->DyeAmount >= 0.99f; },
              kReadyLimit, "the tool to fill");
    }

    // --- Pieces ---

    PieceView View(int index) {
        PieceView view;
        auto* level = Level();
        view.index = index;
        view.object = level->pieces[index].TryGet();
        if (index < static_cast<int>(level->materials.size())) view.target = ColorOf(level->materials[index].get());
        if (index < static_cast<int>(level->boundaryTex.size()) && level->boundaryTex[index]) {
            view.mask = engine::ReadPixels(*level->boundaryTex[index]);
            view.maskSize = level->boundaryTex[index]->Size().x;
        }
        auto* collider = view.object ? view.object->GetComponent<engine::MeshCollider>() : nullptr;
        if (collider && collider->Mesh()) FitTextureSquare(*collider, view);
        return view;
    }

    // The texture square is the piece's bounds on the table, u along x and v along z: read it off the mesh.
    static void FitTextureSquare(const engine::MeshCollider& collider, PieceView& view) {
        const auto& mesh = *collider.Mesh();
        const auto& world = collider.GetTransform().LocalToWorld();
        if (mesh.uvs.size() != mesh.positions.size() || mesh.positions.size() < 2) return;
        size_t uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
        for (size_t i = 0; i < mesh.uvs.size(); ++i) {
            if (mesh.uvs[i].x < mesh.uvs[uLow].x) uLow = i;
            if (mesh.uvs[i].x > mesh.uvs[uHigh].x) uHigh = i;
            if (mesh.uvs[i].y < mesh.uvs[vLow].y) vLow = i;
            if (mesh.uvs[i].y > mesh.uvs[vHigh].y) vHigh = i;
        }
        auto at = [&](size_t i) { return glm::vec3(world * glm::vec4(mesh.positions[i], 1)); };
        float du = mesh.uvs[uHigh].x - mesh.uvs[uLow].x, dv = mesh.uvs[vHigh].y - mesh.uvs[vLow].y;
        if (du <= 0 || dv <= 0) return;
        view.uvToWorldScale = {(at(uHigh).x - at(uLow).x) / du, (at(vHigh).z - at(vLow).z) / dv};
        view.uvToWorldOffset = {at(uLow).x - mesh.uvs[uLow].x * view.uvToWorldScale.x,
                                at(vLow).z - mesh.uvs[vLow].y * view.uvToWorldScale.y};
    }

    // The dye the piece shows now, judged as the score judges it.
    // Spots where the tool found no part of the piece (a seam, or a corner that a later piece covers) are left out
    // of the search for the worst one, though what is bare there still counts.
    static Coverage Measure(const PieceView& view, glm::vec4 wanted, std::span<const glm::vec2> missed = {}) {
        auto* renderer = view.object ? view.object->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
        const auto* material = renderer ? renderer->DrawnMaterial() : nullptr;
        const auto& texture = material ? material->GetTexture(tincture::FluidSimulation::kMainTexture) : nullptr;
        Coverage coverage = texture ? Measure(view, wanted, *texture,
                                              tincture::FluidSimulation::ShownDye(
                                                  *texture, material->GetVector(tincture::FluidSimulation::kDyeArea)),
                                              missed)
                                    : Coverage{};
        if (coverage.completed + coverage.notCompleted > 0) return coverage;
        // No dye yet (or a stand-in too small to cover the piece): all of the piece is bare.
        std::vector<float> d = AllBare(view);
        coverage.notCompleted = std::max(view.InsideCount(), 1);
        LeaveOut(d, kBareSize, missed);
        coverage.worst = FarthestSpot(d, kBareSize);
        coverage.patchShare = PatchShare(d, kBareSize, coverage.worst);
        return coverage;
    }

    // The piece's inside, all bare, at kBareSize² for FarthestSpot and PatchShare.
    static constexpr int kBareSize = 64;
    static std::vector<float> AllBare(const PieceView& view) {
        std::vector<float> d(kBareSize * kBareSize, 0.0f);
        for (int y = 0; y < kBareSize; ++y)
            for (int x = 0; x < kBareSize; ++x)
                if (view.Inside((glm::vec2(x, y) + 0.5f) / float(kBareSize))) d[y * kBareSize + x] = 1e9f;
        return d;
    }

    // The piece's dye lies in `area` of the texture (all of it, or its part of a group's).
    static Coverage Measure(const PieceView& view, glm::vec4 wanted, const engine::Texture& texture,
                            const engine::PixelRect& area, std::span<const glm::vec2> missed) {
        Coverage coverage;
        const auto pixels = engine::ReadPixels(texture);
        const int size = area.width;
        auto texel = [&](size_t i) {
            const size_t x = area.x + i % size, y = area.y + i / size;
            return &pixels[(y * texture.Width() + x) * 4];
        };
        std::vector<float> distance(static_cast<size_t>(size) * size, 0.0f);
        constexpr float kFar = 1e9f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                glm::vec2 uv = (glm::vec2(x, y) + 0.5f) / float(size);
                const size_t i = static_cast<size_t>(y) * size + x;
                if (!view.Inside(uv)) continue;
                const uint8_t* p = texel(i);
                glm::vec4 colour(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
                bool matches = colour.a >= kMinAmount && Distance(colour, wanted) <= kTolerance;
                (matches ? coverage.completed : coverage.notCompleted)++;
                if (!matches) distance[i] = kFar;
            }
        LeaveOut(distance, size, missed);
        coverage.worst = FarthestSpot(distance, size);
        coverage.patchShare = PatchShare(distance, size, coverage.worst);
        return coverage;
    }

    static void LeaveOut(std::vector<float>& d, int size, std::span<const glm::vec2> missed) {
        for (glm::vec2 spot : missed)
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (glm::distance((glm::vec2(x, y) + 0.5f) / float(size), spot) < kMissedRadius)
                        d[static_cast<size_t>(y) * size + x] = 0;
    }

    // A two-pass chamfer distance: the bare texel deepest inside a bare patch.
    static glm::vec2 FarthestSpot(std::vector<float>& d, int size) {
        auto at = [&](int x, int y) -> float& { return d[static_cast<size_t>(y) * size + x]; };
        constexpr float kSide = 1, kDiagonal = 1.414f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float& v = at(x, y);
                if (v == 0) continue;
                if (x > 0) v = std::min(v, at(x - 1, y) + kSide);
                if (y > 0) v = std::min(v, at(x, y - 1) + kSide);
                if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + kDiagonal);
                if (x + 1 < size && y > 0) v = std::min(v, at(x + 1, y - 1) + kDiagonal);
                if (x == 0 || y == 0 || x + 1 == size) v = std::min(v, kSide);
            }
        glm::ivec2 best{size / 2};
        float deepest = -1;
        for (int y = size - 1; y >= 0; --y)
            for (int x = size - 1; x >= 0; --x) {
                float& v = at(x, y);
                if (v == 0) continue;
                if (x + 1 < size) v = std::min(v, at(x + 1, y) + kSide);
                if (y + 1 < size) v = std::min(v, at(x, y + 1) + kSide);
                if (x + 1 < size && y + 1 < size) v = std::min(v, at(x + 1, y + 1) + kDiagonal);
                if (x > 0 && y + 1 < size) v = std::min(v, at(x - 1, y + 1) + kDiagonal);
                if (y + 1 == size) v = std::min(v, kSide);
                if (v > deepest) {
                    deepest = v;
                    best = {x, y};
                }
            }
        return (glm::vec2(best) + 0.5f) / float(size);
    }

    // The bare texels (above zero) joined to the one at uv, as a share of all bare texels.
    static float PatchShare(const std::vector<float>& d, int size, glm::vec2 uv) {
        glm::ivec2 seed = glm::clamp(glm::ivec2(uv * float(size)), glm::ivec2(0), glm::ivec2(size - 1));
        auto index = [size](glm::ivec2 p) { return static_cast<size_t>(p.y) * size + p.x; };
        size_t total = std::count_if(d.begin(), d.end(), [](float v) { return v > 0; });
        if (total == 0 || d[index(seed)] <= 0) return 1;
        std::vector<bool> seen(d.size(), false);
        std::vector<glm::ivec2> open{seed};
        seen[index(seed)] = true;
        size_t patch = 0;
        while (!open.empty()) {
            glm::ivec2 p = open.back();
            open.pop_back();
            ++patch;
            for (glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                glm::ivec2 q = p + step;
                if (q.x < 0 || q.y < 0 || q.x >= size || q.y >= size || seen[index(q)] || d[index(q)] <= 0) continue;
                seen[index(q)] = true;
                open.push_back(q);
            }
        }
        return float(patch) / float(total);
    }

    void PaintPiece(int index) {
        PieceView view = View(index);
        glm::vec4 color = Wanted(view.target);
        std::vector<glm::vec2> missed;
        bool dyed = false;
        for (int attempt = 0; attempt < kMaxInjections; ++attempt) {
            Coverage coverage = Measure(view, color, missed);
            if (coverage.Share() >= kDoneShare) break;
            // A wrong colour goes in once, where it reaches the piece.
            if (_wrong && dyed) break;
            if (!WaitReady()) return;
            if (!dynamic_cast<tincture::SyringeNoFillActor*>(Tool())) FillWith(color);
            const float before = Tool()->DyeAmount;
            const bool injected = Inject(view, coverage.worst);
            // Nothing left the tool: it was over no part of the piece there.
            if (!injected || (Tool() && Tool()->DyeAmount >= before))
                missed.push_back(coverage.worst);
            else
                dyed = true;
        }
    }

    // One injection at a spot of a piece, held until the tool has emptied (or, with a limit, for that long). A spot
    // that the needle cannot be brought over (another piece stands in front of it) gives way to the piece's
    // deepest one. False when the tool would have dyed another piece there: the needle sinks as the hold ring
    // fills, and the view through it may then meet a neighbour, so the finger lets go before any dye goes in.
    bool Inject(const PieceView& view, glm::vec2 uv, double limit = 0, const std::function<bool()>& stopEarly = {}) {
        if (!WaitReady()) return false;
        auto* tool = Tool();
        const auto& config = GameConfig::Instance().Model;
        const bool automatic = dynamic_cast<tincture::SyringeAutoActor*>(tool) != nullptr;
        // The automatic tool goes by itself to the piece pressed on, and injects under the finger.
        if (automatic) {
            _driver.Down(Fraction(view.Surface(uv)));
        } else if (!Steer(view.World(uv), view.object)) {
            _driver.Up();
            if (!WaitReady()) return false;
            if (!Steer(view.World(DeepestSpot(view)), view.object)) {
                // Out of view from everywhere: the spot as the table has it.
                _driver.Up();
                if (!WaitReady()) return false;
                Steer(view.World(uv));
            }
        }
        const engine::Object* piece = automatic ? nullptr : view.object;
        if (config.StickWithButton == 1 && !automatic) {
            _driver.Up();
            return OnPiece(UnderNeedle(), piece) && HoldStickButton(limit, stopEarly, ToolInjects, piece);
        }
        auto offThePiece = [piece] { return piece && !OnPiece(UnderNeedle(), piece); };
        try {
            Until([&offThePiece] { return Tool() && (Tool()->IsDying() || offThePiece()); }, kHoldLimit,
                  "the injection to start");
        } catch (const std::exception&) {
            _driver.Up();
            return false;
        }
        if (offThePiece()) {
            _driver.Up();
            return false;
        }
        HoldWhileDying(limit, stopEarly);
        _driver.Up();
        return true;
    }

    static double FullDyeTime() { return std::max(GameConfig::Instance().Model.FullDyeTime, 0.1f); }

    static bool ToolInjects() { return Tool() && (Tool()->IsDying() || Tool()->IsStartDyeAnimStarted()); }

    void HoldWhileDying(double limit, const std::function<bool()>& stopEarly,
                        const std::function<bool()>& injecting = ToolInjects) {
        const double full = FullDyeTime();
        double held = 0;
        const double most = limit > 0 ? limit : full + kHoldLimit;
        while (injecting() && held < most) {
            if (stopEarly && stopEarly()) break;
            _driver.Frame();
            held += _driver.FrameSeconds();
        }
    }

    // With a piece, false when the press would dye another one: the finger lets go at once.
    bool HoldStickButton(double limit, const std::function<bool()>& stopEarly,
                         const std::function<bool()>& injecting = ToolInjects, const engine::Object* piece = nullptr) {
        WaitCalm();
        std::optional<glm::vec2> button;
        Until(
            [&] {
                for (const auto& control : engine::ui::EventSystem::TappableControls())
                    if (control.name.find("Stick") != std::string::npos) button = control.screenPosition;
                return button.has_value();
            },
            kHoldLimit, "the stick button");
        auto size = _driver.ScreenPoint({1, 0});
        _driver.Down({button->x / size.x, 1 - button->y / size.y});
        if (piece && !OnPiece(UnderNeedle(), piece)) {
            _driver.Up();
            return false;
        }
        HoldWhileDying(limit, stopEarly, injecting);
        _driver.Up();
        return true;
    }

    // --- The epic fill: one syringe on each piece, all pressed at once by the stick button ---

    static std::vector<tincture::SyringeEpicFillActor*> EpicTools() {
        std::vector<tincture::SyringeEpicFillActor*> tools;
        if (auto* manager = Manager())
            for (auto& tool : manager->EpicFillActors)
                if (auto* epic = tool.TryGet()) tools.push_back(epic);
        return tools;
    }

    void PlayEpicFill(int pieces) {
        auto ready = [] {
            auto tools = EpicTools();
            return Calm() && !tools.empty() && std::all_of(tools.begin(), tools.end(), [](auto* tool) {
                       return tool->IsActive && !tool->IsDying() && !tool->IsStartDyeAnimStarted();
                   });
        };
        auto injecting = [] {
            auto tools = EpicTools();
            return std::any_of(tools.begin(), tools.end(),
                               [](auto* tool) { return tool->IsDying() || tool->IsStartDyeAnimStarted(); });
        };
        // Each syringe stays on its spot: once a press brings no piece on, more would not either.
        std::vector<float> before(pieces, -1);
        for (int attempt = 0; attempt < kMaxInjections; ++attempt) {
            bool done = true, gained = false;
            for (int i = 0; i < pieces; ++i) {
                PieceView view = View(i);
                const float share = Measure(view, view.target).Share();
                done = done && share >= kDoneShare;
                gained = gained || share > before[i] + kLeastGain;
                before[i] = share;
            }
            if (done || !gained || _wrong) break;
            Until(ready, kReadyLimit, "the epic fill to be ready");
            HoldStickButton(0, {}, injecting);
        }
    }

    // Wherever the layout puts it, the player finds the Next button and taps it.
    void PressNext() {
        WaitCalm();
        std::optional<glm::vec2> next;
        Until(
            [&] {
                for (const auto& control : engine::ui::EventSystem::TappableControls())
                    if (control.name.rfind("Next", 0) == 0) next = control.screenPosition;
                return next.has_value() && Calm();
            },
            kNextLimit, "a Next button");
        _driver.TapAt(*next);
    }

    // --- The no-fill tool: its layers come in the order of the pieces ---

    void PlayNoFill(int pieces, bool allAtOnce) {
        auto* tool = static_cast<tincture::SyringeNoFillActor*>(Tool());
        // Wrong: each layer goes into the piece after its own, where that one's colour is another.
        int shift = _wrong ? 1 : 0;
        if (_wrong && !allAtOnce) PressNext();
        for (int layer = 0; layer + shift < pieces || (allAtOnce && layer < pieces); ++layer) {
            int piece = (layer + shift) % pieces;
            if (!allAtOnce) WaitForPiece(piece);
            PieceView view = View(piece);
            const glm::vec2 deepest = DeepestSpot(view);
            bool missed = false;
            for (int attempt = 0; attempt < kMaxInjections * 2; ++attempt) {
                if (!WaitReady()) return;
                tool = static_cast<tincture::SyringeNoFillActor*>(Tool());
                if (!tool || tool->DyeAmount <= 0 || LayerOf(*tool) != layer) break;
                Coverage coverage = Measure(view, tool->CurrentColor());
                // The layer cannot go on to the next piece: once this one is covered, or its last bare spot cannot
                // be reached, what is left goes in where the piece is thickest.
                const bool dump = missed || coverage.Share() >= kDoneShare;
                // A piece of several parts shares the layer's dye out over them by their size; one part gets up to
                // a syringe's worth at its barest spot, since a splat spreads best once it has grown and slows after.
                const double layerLeft = tool->DyesModel.GetDifferenceAmount(tool->DyeAmount) * tool->ContentTime();
                const double share = coverage.patchShare > kOnePatch ? 1.0 : coverage.patchShare;
                double burst = std::max(kNoFillLeastBurst, std::min(layerLeft * share, FullDyeTime()));
                // What would be left after it is too little to go anywhere else.
                if (dump || layerLeft - burst < kNoFillLeastBurst) burst = 0;
                const float before = tool->DyeAmount;
                const bool injected = Inject(view, dump ? deepest : coverage.worst, burst, [layer] {
                    auto* now = static_cast<tincture::SyringeNoFillActor*>(Tool());
                    return !now || now->IsColorChanged() || LayerOf(*now) != layer;
                });
                missed = !injected || !Tool() || Tool()->DyeAmount >= before;
            }
            auto* manager = Manager();
            if (!manager || manager->IsLevelEnding()) return;
            if (!allAtOnce && piece + 1 < pieces) PressNext();
        }
    }

    // The point of the piece farthest inside its outline.
    static glm::vec2 DeepestSpot(const PieceView& view) {
        std::vector<float> d = AllBare(view);
        return FarthestSpot(d, kBareSize);
    }

    static int LayerOf(const tincture::SyringeNoFillActor& tool) {
        const auto* dye = tool.DyesModel.GetActiveDye(tool.DyeAmount);
        return dye ? static_cast<int>(dye - tool.DyesModel.Dyes.data()) : 0;
    }

    // --- Accuracy where no results screen shows it ---

    float MeasureLevel() {
        auto* level = Level();
        int completed = 0, notCompleted = 0;
        for (int i = 0; i < level->pieceCount; ++i) {
            PieceView view = View(i);
            Coverage coverage = Measure(view, view.target);
            completed += coverage.completed;
            notCompleted += coverage.notCompleted;
        }
        return tincture::AccuracyPercent(completed, notCompleted);
    }

    Driver& _driver;
    bool _wrong;
    engine::Ref<LevelPrefabController> _played;
};

// The score of the last solve, for the checks that follow it in a script.
int& LastAccuracy() {
    static int accuracy = -1;
    return accuracy;
}

int Bound(const Command& command) {
    if (command.args.size() != 1) throw std::runtime_error(command.name + " takes one number");
    return std::stoi(command.args[0]);
}

const bool kRegistered = [] {
    // A low score fails the run at its end, so that one script reports every level that falls short.
    Driver::Register("accuracy-at-least", [](Driver& driver, const Command& command) {
        if (LastAccuracy() < Bound(command))
            driver.NoteFailure(command, fmt::format("the last level scored {}", LastAccuracy()));
    });
    Driver::Register("accuracy-at-most", [](Driver& driver, const Command& command) {
        if (LastAccuracy() > Bound(command))
            driver.NoteFailure(command, fmt::format("the last level scored {}", LastAccuracy()));
    });
    Driver::Register("solve", [](Driver& driver, const Command& command) {
        bool wrong = !command.args.empty() && command.args[0] == "wrong";
        if (!command.args.empty() && !wrong) throw std::runtime_error("solve takes nothing or 'wrong'");
        Solver(driver, wrong).Run();
    });
    return true;
}();

}  // namespace
}  // namespace autoplay
