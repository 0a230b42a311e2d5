/*
 * Plays the syringe family of tools frame by frame over simulated pieces and checks their timing,
 * movement, colours and the dye they leave in the fluid. The finger-driven tests get a filled,
 * settled tool from Ready, then press, hold, drag or release while reading the tool's state after
 * each frame. The epic syringe is not held: it is placed by FindPosition and started directly.
 * Settings live in a shared configuration, and several must be written before the tool is made.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/gfx/renderer.h"
#include "engine/physics/collider.h"
#include "game/level/color_palette.h"
#include "game/tools/dropper_actor.h"
#include "game/tools/syringe_epic_fill_actor.h"
#include "game/tools/syringe_no_fill_actor.h"
#include "game/tools/tool_models.h"
#include "tests/game/tools/color_choice.h"
#include "tests/game/tools/tool_scene.h"

namespace tincture::test {
namespace {

constexpr glm::vec4 kRed{0.95f, 0.15f, 0.25f, 1}, kBlue{0.2f, 0.4f, 0.95f, 1};
// A point inside the piece but away from its middle, so a splat placed at the piece's centre
// instead of under the needle would be noticed.
constexpr glm::vec3 kOverPiece{0.05f, 0, 0.08f};
constexpr int kHoldFrames = 18;  // the default hold time, 0.3 s

std::shared_ptr<engine::Material> Dye(glm::vec4 color) {
    return engine::CandyMaterial(color);
}

using testing::Choice;

// A syringe over a round piece, full of red, its piece settled, and the finger on it.
class Syringe : public ToolScene {
protected:
    // Builds the piece and the tool, lets the tool settle, and puts it over the given point with
    // the finger there too. The animation mode is set to 0 here, so a test that wants another must
    // set it after this call.
    template <class T = SyringeActor>
    T& Ready(std::string_view path = "Actors/SyringeActor", glm::vec3 at = kOverPiece) {
        Config().SyringeAnimMode = 0;
        _piece = AddPiece("1", {0, 0.05f}, 0.3f);
        T& tool = AddTool<T>(path);
        tool.OnLevelStart(Dye(kRed));
        Hold(20);  // the reset's move home ends
        tool.OnPieceFall();
        glm::vec3 start = tool.GetTransform().Position();
        // The tool keeps its own working height; only x and z are taken from the point.
        tool.GetTransform().SetPosition({at.x, start.y, at.z});
        Hold(2);
        _finger = ScreenOf(at);
        return tool;
    }
    // Feeds the same finger position every frame, which holds the finger still while time goes on.
    void HoldFinger(int frames) {
        for (int i = 0; i < frames; ++i) MoveTo(_finger);
    }
    // Frames of holding until the injection starts, or -1.
    int FramesToStart(SyringeActor& tool, int most = 60) {
        // Counts from 1, so the result is the number of frames held, and a result above 0 means
        // that the injection began.
        for (int i = 1; i <= most; ++i) {
            MoveTo(_finger);
            if (tool.IsDying()) return i;
        }
        return -1;
    }
    // Measures in the fluid's own UV space round the point the tool aims at, so the radius is a
    // fraction of the fluid's width and not a world distance.
    float DyeUnderTool(SyringeActor& tool, float radius = 0.12f) {
        return DyeAround(*_piece.fluid, tool.RayUVPosition(), radius);
    }

    Piece _piece;
    glm::vec2 _finger{0};
};

TEST_F(Syringe, InjectsOnceHeldOverAPieceForTheHoldTimeAndNotBefore) {
    auto& tool = Ready();
    Press(_finger);
    // Four frames short of the hold time, 14 of 18. Had these frames been kept through the
    // release, the second hold would start after about 4 frames instead of the 17 to 20 allowed
    // below.
    HoldFinger(kHoldFrames - 4);
    EXPECT_FALSE(tool.IsDying());
    EXPECT_TRUE(tool.ProgressBar->GetObject().ActiveSelf()) << "the ring fills while held";
    Release(_finger);
    EXPECT_FALSE(tool.ProgressBar->GetObject().ActiveSelf());

    // A new hold starts from nothing: it takes the whole hold time again.
    Press(_finger);
    int frames = FramesToStart(tool);
    EXPECT_GE(frames, kHoldFrames - 1);
    EXPECT_LE(frames, kHoldFrames + 2);
    EXPECT_FALSE(tool.IsMovable());
    EXPECT_FALSE(tool.ProgressBar->GetObject().ActiveSelf());
}

TEST_F(Syringe, EmptiesInTheFullDyeTimeAndEndsByItselfLeavingItsColourOnThePiece) {
    auto& tool = Ready();
    Press(_finger);
    ASSERT_GT(FramesToStart(tool), 0);
    // Stops 10 frames before the dye should run out; the 15 frames after that pass the end by
    // about 5. Together they fix the duration from both sides while the finger stays down.
    HoldFinger(static_cast<int>(Config().FullDyeTime * 60) - 10);
    EXPECT_TRUE(tool.IsDying());
    EXPECT_GT(tool.DyeAmount, 0);
    HoldFinger(15);
    EXPECT_FALSE(tool.IsDying());
    EXPECT_EQ(tool.DyeAmount, 0);
    EXPECT_TRUE(tool.IsMovable());
    // The piston has to reach the bottom of the barrel, so the drawn tool agrees with a dye amount
    // of 0.
    EXPECT_NEAR(tool.PistonMesh->GetTransform().LocalPosition().y, tool_shapes::kDyeBottom, 1e-5f);
    Release(_finger);

    EXPECT_GT(DyeUnderTool(tool), 0.8f) << "the dye blooms round the needle";
    glm::vec3 laid = DyeColor(*_piece.fluid);
    EXPECT_LT(glm::distance(laid, glm::vec3(kRed)), 0.12f) << "and keeps its colour";
}

TEST_F(Syringe, ReportsNameTheColourInTheToolWhileNoSwatchColourIsSet) {
    auto& tool = Ready();
    EXPECT_EQ(tool._currentColorHexademical(), HexColor(kRed));
    EXPECT_EQ(tool._currentColorName(), HexColor(kRed)) << "a material of no palette colour is named by its digits";
    auto choice = Choice({kBlue});
    // Choice fills in the main colour alone, so the material the tool is to copy is added by hand.
    choice.Colors[0]->MaterialToCopyFrom = Dye(kBlue);
    tool.PickUIColor(choice, false);
    EXPECT_EQ(tool._currentColorHexademical(), HexColor(kBlue));
}

TEST_F(Syringe, WaitsForTheStickButtonWhenItHasOne) {
    Config().StickWithButton = 1;
    auto& tool = Ready();
    Press(_finger);
    // More than three times the hold time, so holding alone is shown not to start the injection.
    HoldFinger(60);
    EXPECT_FALSE(tool.IsDying());
    EXPECT_EQ(tool.DyeAmount, 1);
}

TEST_F(Syringe, ALiftDuringTheStickAnimationEndsTheInjectionWithoutASplat) {
    auto& tool = Ready();
    // Set after Ready, which puts the mode back to 0. The stick animation gives the test a stretch
    // before the dye flows in which to lift the finger.
    Config().SyringeAnimMode = 1;
    Press(_finger);
    for (int i = 0; i < 40 && !tool.IsStartDyeAnimStarted(); ++i) MoveTo(_finger);
    ASSERT_TRUE(tool.IsStartDyeAnimStarted());
    Release(_finger);
    EXPECT_FALSE(tool.IsStartDyeAnimStarted());
    EXPECT_FALSE(tool.IsDying());
    EXPECT_TRUE(tool.IsMovable());
    Hold(5);
    // A full tool and a clean piece: the lift came before any dye was used.
    EXPECT_EQ(tool.DyeAmount, 1);
    EXPECT_EQ(DyeUnderTool(tool), 0);
}

TEST_F(Syringe, FollowsTheFingerTimesTheMoveSpeed) {
    auto& tool = Ready();
    glm::vec3 before = tool.GetTransform().Position();
    Press(_finger);
    glm::vec3 to = kOverPiece + glm::vec3(0.1f, 0, 0);
    // Fast enough that the hold over the piece does not begin an injection.
    Drag(_finger, ScreenOf(to), 4);
    glm::vec3 moved = tool.GetTransform().Position() - before;
    // The tool moves by the finger's travel times MoveSpeed, not to the finger's place, so a 0.1
    // drag is compared with 0.1 * MoveSpeed.
    EXPECT_NEAR(moved.x, 0.1f * Config().MoveSpeed, 0.01f);
    EXPECT_NEAR(moved.z, 0, 0.01f);
    EXPECT_EQ(moved.y, 0);
    Release(ScreenOf(to));
}

// Turned to the left of the middle, the tool still aims through its needle's point as this frame draws it: a move
// onto a piece's edge or off it shows on the ring in the frame it happens.
TEST_F(Syringe, AimsThroughTheDrawnTipInTheFrameItMovesWhenTurned) {
    Config().RotateSyringeMode = 1;
    constexpr glm::vec3 kOffLeftEdge{-0.42f, 0, 0.05f}, kInsideLeftEdge{-0.24f, 0, 0.05f};
    auto& tool = Ready(std::string_view("Actors/SyringeActor"), kOffLeftEdge);
    Hold(60);  // the turn settles
    auto* tip = tool.Syringe->Find("Model");
    ASSERT_NE(tip, nullptr);
    // The dot product with the identity rotation is the cosine of half the angle, so a value below
    // 0.9 means a turn of more than about 52 degrees. The absolute value is needed because a
    // quaternion and its negative are the same rotation.
    ASSERT_LT(std::abs(glm::dot(tool.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 0.9f);
    auto* ring = &tool.ProgressBar->GetObject();

    Press(_finger);
    EXPECT_FALSE(ring->ActiveSelf());
    // One frame's drag carries the tip over the piece, and the next one off it again.
    glm::vec2 onto = ScreenOf(kOffLeftEdge + (kInsideLeftEdge - kOffLeftEdge) / Config().MoveSpeed);
    // The finger's way is divided by MoveSpeed because the tool multiplies it again: to carry the
    // tip 0.18 at a speed of 2, the finger goes 0.09. The second entry returns the finger to its
    // start, and the tip with it.
    for (auto [finger, over] : {std::pair{onto, true}, std::pair{_finger, false}}) {
        MoveTo(finger);
        EXPECT_EQ(ring->ActiveSelf(), over);
        glm::vec3 drawn = tip->GetTransform().Position(), aim = tool.RayTarget->GetTransform().Position();
        // Only x and z are compared, since the aim has to lie under or over the needle's point,
        // not at its height.
        EXPECT_LT(glm::distance(glm::vec2(drawn.x, drawn.z), glm::vec2(aim.x, aim.z)), 1e-4f);
        EXPECT_NEAR(drawn.x, (over ? kInsideLeftEdge : kOffLeftEdge).x, 0.01f);
    }
    Release(_finger);
}

// Adds palette colours to the syringe scene, to be picked by a tap or by moving the tool over
// them.
class ToolPalette : public Syringe {
protected:
    // The layer and the small sphere collider make the colour something the tool can find in the
    // scene. Its colour and its material are made from the same value, so they agree.
    ColorActor& AddColor(glm::vec3 at, glm::vec4 color) {
        auto& object = engine::Object::Create("Blue");
        object.SetLayer(kColorLayer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<engine::SphereCollider>(0.06f);
        auto& actor = object.AddComponent<ColorActor>();
        actor.Color = color;
        actor.Material = Dye(color);
        return actor;
    }
};

TEST_F(ToolPalette, ATapOnAColourRefillsQuicklyAndComesBackToWhereItWas) {
    auto& tool = Ready();
    // A swatch choice handed over by a change of tool gives way to the palette's colour.
    tool.SetColor(Choice({kRed}));
    auto& blue = AddColor({0.2f, 0.05f, -1.0f}, kBlue);
    glm::vec3 before = tool.GetTransform().Position();
    glm::vec2 at = ScreenOf(blue.GetTransform().Position());
    Press(at);
    Release(at);
    EXPECT_FALSE(tool.IsMovable());
    // Three stages of 0.2 s and 0.05 s to spare, 0.65 s in all.
    RunSeconds(0.2 + 0.2 + 0.2 + 0.05);
    EXPECT_TRUE(tool.IsMovable());
    EXPECT_TRUE(tool.IsActive);
    EXPECT_EQ(tool.CurrentColor(), kBlue);
    // An empty choice shows that the red swatch set above was dropped and will not come back at
    // the next refill.
    EXPECT_TRUE(tool.CurrentLevelColor().Colors.empty());
    EXPECT_EQ(tool.DyeAmount, 1);
    EXPECT_LT(glm::distance(tool.GetTransform().Position(), before), 1e-4f);
}

TEST_F(ToolPalette, MovingOverAColourPicksItOnceUntilTheToolLeavesThePaletteRow) {
    auto& tool = Ready();
    auto& blue = AddColor({0.2f, 0.05f, -1.0f}, kBlue);
    glm::vec3 start = tool.StartPosition();
    // The tool is put on the colour by hand while the finger goes down elsewhere, at z = -0.5, so
    // it is the tool's place that picks and not the finger's.
    tool.GetTransform().SetPosition({0.2f, start.y, -1.0f});
    Hold(2);
    glm::vec2 finger = ScreenOf({0.2f, 0, -0.5f});
    Press(finger);
    MoveTo(finger);
    EXPECT_FALSE(tool.IsMovable()) << "picking";
    // Rather more than a second, enough for the whole pick and the way back with the finger still
    // down.
    for (int i = 0; i < 70; ++i) MoveTo(finger);
    EXPECT_TRUE(tool.IsMovable());
    EXPECT_EQ(tool.CurrentColor(), kBlue);
    glm::vec3 back = tool.GetTransform().Position();
    EXPECT_NEAR(back.y, start.y, 1e-4f);
    EXPECT_NEAR(back.z, -1.0f, 1e-3f);
    // Still over the colour, still in the palette row: no second pick.
    for (int i = 0; i < 10; ++i) MoveTo(finger);
    EXPECT_TRUE(tool.IsMovable());
    Release(finger);
    (void)blue;
}

TEST_F(Syringe, ATwoColourChoiceInjectsItsColoursOneAfterTheOther) {
    auto& tool = Ready();
    tool.PickUIColor(Choice({kRed, kBlue}), false);
    // A new choice empties the tool first and fills it over the next frames, so a test must wait
    // before it injects.
    EXPECT_EQ(tool.DyeAmount, 0);
    RunSeconds(0.25);
    ASSERT_EQ(tool.DyeAmount, 1);
    Press(_finger);
    ASSERT_GT(FramesToStart(tool), 0);
    // sawBlueAfterHalf starts true and is combined with every blue frame, so a single frame of
    // blue with half the dye or more left turns it false for good. Red must therefore cover the
    // first half and blue the second.
    bool sawRed = false, sawBlueAfterHalf = true, sawBlue = false;
    while (tool.IsDying()) {
        MoveTo(_finger);
        if (tool.CurrentColor() == kRed) sawRed = true;
        if (tool.CurrentColor() == kBlue) {
            sawBlue = true;
            sawBlueAfterHalf = sawBlueAfterHalf && tool.DyeAmount < 0.5f;
        }
    }
    EXPECT_TRUE(sawRed && sawBlue);
    EXPECT_TRUE(sawBlueAfterHalf);
    Release(_finger);
}

TEST_F(Syringe, RefillsItselfWithTheSameChoiceOnceEmptyWhenAskedTo) {
    // Both settings are written before the tool is made by Ready.
    Config().ColorPickMode = 1;
    Config().SyringeAutoRefill = 1;
    auto& tool = Ready();
    tool.PickUIColor(Choice({kBlue}), false);
    RunSeconds(0.25);
    Press(_finger);
    ASSERT_GT(FramesToStart(tool), 0);
    for (int i = 0; i < 200 && tool.IsDying(); ++i) MoveTo(_finger);
    Release(_finger);
    // No colour is picked in this time, so the full tool below can only come from the automatic
    // refill.
    RunSeconds(0.3);
    EXPECT_EQ(tool.DyeAmount, 1);
    EXPECT_EQ(tool.CurrentColor(), kBlue);
    // The refill must keep the choice itself, not just its colour, or a second refill would have
    // nothing to work from.
    ASSERT_EQ(tool.CurrentLevelColor().Colors.size(), 1u);
}

TEST_F(Syringe, TheDropperLaysDyeWithoutPushingTheFluid) {
    auto& tool = Ready<DropperActor>("Actors/DropperActor");
    Press(_finger);
    ASSERT_GT(FramesToStart(tool), 0);
    HoldFinger(60);
    EXPECT_TRUE(tool.IsDying());
    EXPECT_TRUE(tool.Animator->GetBool(DropperActor::IsAnimating)) << "the bulb squeezes while it drips";
    // The piece's fluid now runs on the dropper's own dissipation setting, which goes with laying
    // dye without a push.
    EXPECT_EQ(_piece.fluid->Config->VelocityDissipation, Config().DropperVelocityDissipation);
    EXPECT_GT(DyeUnderTool(tool, 0.05f), 0.8f);
    // Unpushed, the drop stays round about the needle: its dye's middle is where it fell.
    EXPECT_LT(glm::distance(DyeMiddle(*_piece.fluid), tool.RayUVPosition()), 0.01f);
    Release(_finger);
    Hold(2);
    EXPECT_FALSE(tool.Animator->GetBool(DropperActor::IsAnimating));
}

// Tests the syringe whose dye is made of layers, one colour after another.
class NoFill : public Syringe {
protected:
    // Two equal layers put the change from red to blue at a dye amount of 0.5. UpdateDyeAmount
    // must follow the new model so that the tool takes up its layers.
    SyringeNoFillActor& ReadyHalves() {
        auto& tool = Ready<SyringeNoFillActor>("Actors/SyringeNoFillActor");
        tool.DyesModel = SyringeNoFillActor::BuildLayers({1, 1}, {kRed, kBlue});
        tool.UpdateDyeAmount();
        return tool;
    }
};

TEST_F(NoFill, PausesWithAHighlightAtTheChangeOfColourThenGoesOnInTheNext) {
    auto& tool = ReadyHalves();
    Press(_finger);
    ASSERT_GT(FramesToStart(tool), 0);
    int pausedFrames = 0;
    float pausedAt = -1;
    bool blueBeforePause = false;
    while (tool.IsDying()) {
        MoveTo(_finger);
        if (tool.IsColorChanged()) {
            // The first paused frame sets the amount that all later paused frames are compared
            // with; -1 stands for no pause yet.
            if (pausedAt < 0) pausedAt = tool.DyeAmount;
            EXPECT_EQ(tool.DyeAmount, pausedAt) << "no dye is used while paused";
            ++pausedFrames;
        } else if (pausedAt < 0 && tool.CurrentColor() == kBlue) {
            blueBeforePause = true;
        }
    }
    EXPECT_FALSE(blueBeforePause);
    EXPECT_NEAR(pausedAt, 0.5f, 0.02f);
    // The pause is counted in frames at 60 a second, with two frames allowed for where it begins
    // and ends.
    EXPECT_NEAR(pausedFrames, Config().ColorChangeSnapTime * 60, 2);
    EXPECT_EQ(tool.DyeAmount, 0);
    EXPECT_EQ(tool.CurrentColor(), kBlue);
    Release(_finger);
}

TEST_F(NoFill, ALiftDuringThePauseSkipsIntoTheNextLayerAndNeverRefills) {
    auto& tool = ReadyHalves();
    Press(_finger);
    ASSERT_GT(FramesToStart(tool), 0);
    while (tool.IsDying() && !tool.IsColorChanged()) MoveTo(_finger);
    ASSERT_TRUE(tool.IsColorChanged());
    // Read before the release, which changes the amount. It is the rest of the current layer: with
    // 0.505 in the tool and 0.005 of red left, the lift takes the amount to 0.5 and then kSnapInto
    // further, just inside the blue.
    float left = tool.DyesModel.GetDifferenceAmount(tool.DyeAmount);
    float before = tool.DyeAmount;
    Release(_finger);
    EXPECT_FALSE(tool.IsDying());
    EXPECT_NEAR(tool.DyeAmount, before - left - SyringeNoFillActor::kSnapInto, 1e-5f);
    EXPECT_EQ(tool.CurrentColor(), kBlue);
    // Longer than the refills in the tests above take, so one that had started would have brought
    // the amount back over 0.5.
    RunSeconds(0.5);
    EXPECT_LT(tool.DyeAmount, 0.5f);
}

// Tests the syringe that finds its own place on a piece, with no finger involved.
class EpicFillSyringe : public Syringe {
protected:
    // An epic syringe placed on the piece in blue and emptied into it.
    SyringeEpicFillActor& InjectAFullSyringe(const Piece& piece) {
        auto& tool = AddTool<SyringeEpicFillActor>("Actors/SyringeEpicFillActor");
        Hold(2);
        EXPECT_TRUE(tool.FindPosition(*piece.object->GetComponent<engine::MeshCollider>(), Dye(kBlue)));
        Config().SyringeAnimMode = 0;
        // Started directly instead of by a hold. The time run afterwards is the whole injection
        // and 0.1 s more, so the tool is empty on return unless it refills.
        tool.StartDying();
        RunSeconds(Config().FullDyeTime + 0.1);
        return tool;
    }
};

TEST_F(EpicFillSyringe, WidensItsSearchUntilItFindsAPieceWithAHoleInItsMiddle) {
    auto ring = AddPiece("ring", {0, 0.05f}, 0.3f, 0.1f, 0.14f);
    auto& tool = AddTool<SyringeEpicFillActor>("Actors/SyringeEpicFillActor");
    Hold(2);
    auto* collider = ring.object->GetComponent<engine::MeshCollider>();
    EXPECT_TRUE(tool.FindPosition(*collider, Dye(kBlue)));
    glm::vec3 at = tool.GetTransform().Position();
    // Distance from the piece's middle, which lies at z = 0.05. The bounds place the needle
    // outside the hole and inside the outer radius of 0.3, with a little tolerance.
    float fromMiddle = glm::length(glm::vec2(at.x, at.z - 0.05f));
    EXPECT_GT(fromMiddle, 0.12f);
    EXPECT_LT(fromMiddle, 0.31f);
    EXPECT_TRUE(tool.IsActive);
    EXPECT_EQ(tool.CurrentColor(), kBlue);
    EXPECT_EQ(tool.CurrentFluidSimulation(), ring.fluid);
    EXPECT_EQ(tool._currentColorHexademical(), HexColor(kBlue));
}

TEST_F(EpicFillSyringe, GivesUpWithinTheFrameOnAPieceItCannotReach) {
    auto piece = AddPiece("1", {0, 0.05f}, 0.3f);
    auto& tool = AddTool<SyringeEpicFillActor>("Actors/SyringeEpicFillActor");
    Hold(2);
    auto* collider = piece.object->GetComponent<engine::MeshCollider>();
    // The object and its collider still exist, but a disabled collider cannot be hit, so every
    // place the search tries must miss.
    collider->SetEnabled(false);
    // Capturing starts only now, so the one error counted belongs to the search and not to the
    // setup.
    kivra::testing::LogCapture log;
    EXPECT_FALSE(tool.FindPosition(*collider, Dye(kBlue)));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// A piece of two parts apart, its splat landing in the larger one: a full epic syringe dyes both.
TEST_F(EpicFillSyringe, DyesEveryPartOfAPieceMadeOfSeparateParts) {
    auto piece = AddPiece("1", {0, 0.05f}, 0.3f);
    std::vector<uint8_t> texels(kMaskSize * kMaskSize);
    for (int y = 0; y < kMaskSize; ++y)
        for (int x = 0; x < kMaskSize; ++x) {
            // Maps the middle of each texel to the range -1 to 1, with the piece's centre at 0.
            glm::vec2 d = (glm::vec2(x, y) + 0.5f) / float(kMaskSize) * 2.0f - 1.0f;
            // Keeps the unit disc but cuts out the strip from x = 0.2 to 0.6, which leaves a large
            // part on the left and a small one on the right with no way between them.
            texels[y * kMaskSize + x] = glm::length(d) <= 1 && (d.x < 0.2f || d.x > 0.6f) ? 255 : 0;
        }
    auto mask = engine::Texture::Create({kMaskSize, kMaskSize}, {.format = engine::TextureFormat::R8});
    mask->Upload(texels);
    piece.fluid->SetBorder(mask, 0);
    auto& tool = InjectAFullSyringe(piece);
    // In the mask's coordinates this is x = 0.9 * 2 - 1 = 0.8 and y = 0: past the gap and still in
    // the disc, so it lies in the small part that the splat does not land in.
    constexpr glm::vec2 kFarPart{0.9f, 0.5f};
    EXPECT_GT(DyeAround(*piece.fluid, tool.RayUVPosition(), 0.1f), 0.8f);
    EXPECT_GT(DyeAround(*piece.fluid, kFarPart, 0.04f), 0.8f);
}

TEST_F(EpicFillSyringe, RefillsWithItsOwnColourWhenEmpty) {
    // Written before the tool is made and emptied, so the refill is already allowed when the dye
    // runs out.
    Config().SyringeAutoRefill = 1;
    auto ring = AddPiece("1", {0, 0.05f}, 0.3f);
    auto& tool = InjectAFullSyringe(ring);
    EXPECT_FALSE(tool.IsDying());
    RunSeconds(0.3);
    EXPECT_EQ(tool.DyeAmount, 1);
    EXPECT_EQ(tool.CurrentColor(), kBlue);
    // Refilling the tool must leave the dye already laid on the piece where it is.
    EXPECT_GT(DyeAround(*ring.fluid, tool.RayUVPosition(), 0.2f), 0.8f);
}

}  // namespace
}  // namespace tincture::test
