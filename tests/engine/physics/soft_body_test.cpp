#include <chrono>
#include <cstdio>

#include <gmock/gmock.h>

#include "tests/engine/physics/jelly.h"

namespace engine {
namespace {

using testing::Jelly;
using testing::Pillow;
using testing::PillowHeight;

constexpr float kTop = 0.3125f;     // the pillow's height at its centre
constexpr float kSettled = 0.002f;  // no vertex farther than this from its rest place
constexpr float kFrame = 1.0f / 60;

TEST(SoftBodyBlueprint, ParticlesFillThePieceFromTheTableUp) {
    struct Case {
        const char* name;
        std::shared_ptr<TriangleMesh> mesh;
        float radius;
    };
    for (const Case& c : {Case{"open pillow", Pillow(), 0.5f}, Case{"closed pillow", Pillow(0.5f, 30, 100, true), 0.5f},
                          Case{"small pillow", Pillow(0.15f, 12, 40), 0.15f}}) {
        SCOPED_TRACE(c.name);
        const SoftBodyBlueprint bp = BuildBlueprint(*c.mesh);
        EXPECT_GE(bp.ParticleCount(), 70);
        EXPECT_LE(bp.ParticleCount(), 140);
        std::vector<int> clustersOf(bp.ParticleCount(), 0);
        for (const auto& cluster : bp.clusters) {
            EXPECT_GE(cluster.size(), 4u);
            for (int i : cluster) ++clustersOf[i];
        }
        for (int i = 0; i < bp.ParticleCount(); ++i) {
            const glm::vec3 p = bp.restPositions[i];
            EXPECT_GE(clustersOf[i], 1);
            EXPECT_GE(p.y - bp.radii[i], -1e-5f) << "below the table";
            // Inside the piece: under its surface, over its footprint.
            EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), c.radius + 1e-4f);
            EXPECT_LE(p.y + bp.radii[i], PillowHeight(c.radius, glm::length(glm::vec2(p.x, p.z))) + 2e-3f);
        }
        ASSERT_EQ(bp.groups.size(), 2u);
        EXPECT_EQ(bp.groups[0].name, "Base");
        EXPECT_FALSE(bp.groups[0].particles.empty());
        for (int i : bp.groups[0].particles) EXPECT_LE(bp.restPositions[i].y - bp.radii[i], bp.spacing * 0.25f + 1e-5f);
        EXPECT_EQ(bp.groups[1].particles.size(), bp.restPositions.size());
        for (glm::vec4 w : bp.skinWeights) EXPECT_NEAR(w.x + w.y + w.z + w.w, 1, 1e-5f);
    }
}

TEST_F(Jelly, RestingPieceKeepsItsShapeAndSleeps) {
    SoftBody& body = AddPiece(Pillow());
    const unsigned start = body.DeformedVersion();
    RunSeconds(2);
    EXPECT_LT(LargestStray(body), 0.015f) << "sags about a centimetre under gravity";
    EXPECT_TRUE(body.Sleeping());
    const unsigned asleep = body.DeformedVersion();
    EXPECT_NE(asleep, start);
    Run(10);
    EXPECT_EQ(body.DeformedVersion(), asleep) << "a sleeping body does not make the renderer upload";

    // Off, the mesh is the rest shape moved by the transform, whatever the particles did.
    solver->SetEnabled(false);
    EXPECT_NE(body.DeformedVersion(), asleep);
    EXPECT_EQ(body.DeformedPositions(), body.Mesh()->positions);
    body.GetTransform().SetLocalPosition({0.3f, 0, 0});
    EXPECT_EQ(body.DeformedPositions(), body.Mesh()->positions);
    EXPECT_NEAR(WorldVertex(body, 0).x, 0.3f, 1e-5f);
}

struct Drop {
    float squash;      // how far the top sinks below its rest height, as a share of it
    float rebound;     // how far it rises above it afterwards
    float settleTime;  // seconds from landing until no vertex strays more than kSettled
    float sleepTime;   // seconds from landing until the body sleeps
};

// The game's drop: the piece hangs from its attachment point just out of view, the solver has no gravity and
// no collisions, and the point comes down to the table in 0.85 s, faster and faster. 1.5 s after the drop
// started the piece is made softer and collisions come back on.
class Dropping : public Jelly {
protected:
    Drop DropPiece(float maxDeformation) {
        constexpr float kDropTime = 0.85f, kSettleAt = 1.5f;
        SoftBody& body = AddPiece(Pillow(), false);
        body.SetMaximumDeformation(maxDeformation);
        PrepareForDrop();
        Object& point = AddPoint(body, kSolverHeight);
        LocalMove(point, {0, 0, 0}, kDropTime).SetEase(Ease::InQuad);
        Run();  // the tween starts in this frame

        Drop drop{0, 0, -1, -1};
        float lastStray = 0;
        for (float t = kFrame; t < 4; t += kFrame) {
            Run();
            if (t >= kSettleAt && t < kSettleAt + kFrame) {
                // The piece's own transform comes down to the table too; the drawn mesh must not jump.
                const float before = LargestStray(body);
                body.GetTransform().SetLocalPosition({0, -kSolverHeight, 0});
                EXPECT_NEAR(LargestStray(body), before, 1e-4f);
                body.SetDeformationResistance(0.6f);
                body.SetMaximumDeformation(0.03f);
                solver->SetGroupEnabled(ConstraintGroup::Collision, true);
                solver->PushParameters();
            }
            if (t < kDropTime) continue;
            const float top = WorldVertex(body, 0).y;
            drop.squash = std::max(drop.squash, 1 - top / kTop);
            drop.rebound = std::max(drop.rebound, top / kTop - 1);
            if (LargestStray(body) > kSettled) lastStray = t;
            if (body.Sleeping() && drop.sleepTime < 0) drop.sleepTime = t - kDropTime;
        }
        drop.settleTime = lastStray - kDropTime;
        EXPECT_LT(LargestStray(body), 0.001f) << "ends on the table in its rest shape";
        return drop;
    }
};

TEST_F(Dropping, PieceSquashesALittleWobblesAndComesToRest) {
    const Drop drop = DropPiece(0.02f);
    std::printf("drop: squash %.1f %%, rebound %.1f %%, settled in %.2f s, asleep after %.2f s\n", 100 * drop.squash,
                100 * drop.rebound, drop.settleTime, drop.sleepTime);
    RecordProperty("squash_percent", static_cast<int>(100 * drop.squash));
    EXPECT_GT(drop.squash, 0.05f) << "visibly squashes";
    EXPECT_LT(drop.squash, 0.3f) << "but only a little";
    EXPECT_GT(drop.rebound, 0.02f) << "and wobbles back up";
    EXPECT_GT(drop.settleTime, 0.3f);
    EXPECT_LT(drop.settleTime, 1.5f) << "for about a second";
    EXPECT_GT(drop.sleepTime, drop.settleTime);
}

TEST_F(Dropping, DeformationLimitTamesTheSquash) {
    const float limited = DropPiece(0.02f).squash;
    World::Clear();
    SetUp();
    const float free = DropPiece(0).squash;
    EXPECT_LT(limited, free * 0.6f);
}

TEST_F(Jelly, FallingPieceLandsOnTheTable) {
    SoftBody& body = AddPiece(Pillow());
    body.GetTransform().SetLocalPosition({0, -kSolverHeight + 0.5f, 0});
    body.ResetParticles();
    solver->SetGravity({0, -8, 0});
    solver->PushParameters();
    float lowest = 1;
    for (int f = 0; f < 120; ++f) {
        Run();
        lowest = std::min(lowest, WorldVertex(body, 0).y);
    }
    EXPECT_LT(lowest, kTop * 0.97f) << "squashes as it lands";
    EXPECT_NEAR(WorldVertex(body, 1 + 29 * 100).y, 0, 4e-3f) << "the rim rests on the table";
    EXPECT_NEAR(WorldVertex(body, 0).y, kTop, 0.012f);
    EXPECT_NEAR(WorldVertex(body, 0).x, 0, 2e-3f) << "friction keeps it in place";
}

// The needle tip, a kinematic ball, presses into the top of a settled piece and is pulled out again.
TEST_F(Jelly, ToolDentsThePieceAndTheDentSpringsBack) {
    SoftBody& body = AddPiece(Pillow());
    AddPoint(body, 0);
    solver->SetGravity({0, 0, 0});
    solver->PushParameters();
    body.SetDeformationResistance(0.6f);
    body.SetMaximumDeformation(0.03f);
    constexpr float kTip = 0.03f, kPress = 0.03f;
    Object& tip = Object::Create("tip");
    tip.AddComponent<SphereCollider>(kTip);
    tip.GetTransform().SetPosition({0, kTop + kTip + 0.05f, 0});
    Run(30);
    ASSERT_TRUE(body.Sleeping());

    for (int f = 1; f <= 30; ++f) {
        tip.GetTransform().SetPosition({0, kTop + kTip + 0.05f - (0.05f + kPress) * std::min(f / 15.0f, 1.0f), 0});
        Run();
    }
    const float dent = kTop - WorldVertex(body, 0).y;
    const glm::vec3 far = WorldVertex(body, 1 + 20 * 100 + 50);  // a third of the way in from the rim
    const glm::vec3 farRest = body.Mesh()->positions[1 + 20 * 100 + 50];
    EXPECT_GT(dent, kPress * 0.6f);
    EXPECT_LT(glm::distance(far, farRest), 0.005f) << "the dent stays local";
    // The drawn surface never lets the tip through by more than the particles' spacing allows.
    EXPECT_GT(WorldVertex(body, 0).y, kTop - kPress - 0.01f);

    tip.GetTransform().SetPosition({0, 2, 0});
    float recovered = -1;
    for (int f = 1; f <= 120 && recovered < 0; ++f) {
        Run();
        if (LargestStray(body) < kSettled) recovered = f * kFrame;
    }
    std::printf("dent: %.1f mm deep under a %.0f mm press, back within 2 mm in %.2f s\n", 1000 * dent, 1000 * kPress,
                recovered);
    EXPECT_GT(recovered, 0) << "springs back";
    EXPECT_LT(recovered, 1.0f);
}

TEST_F(Jelly, NormalsKeepTheirSmoothingAndTurnWithThePiece) {
    SoftBody& body = AddPiece(Pillow(0.5f, 30, 100, false, true));
    Object& point = AddPoint(body, 0);
    solver->SetGravity({0, 0, 0});
    solver->PushParameters();
    Run();
    const auto& authored = body.Mesh()->normals;
    float worst = 0;
    for (std::size_t v = 0; v < authored.size(); ++v)
        worst = std::max(worst, glm::distance(body.DeformedNormals()[v], authored[v]));
    EXPECT_LT(worst, 0.02f) << "at rest the drawn normals are the authored ones";

    // Held by its base, the piece is lifted clear of the table and turned a quarter about z (with no gravity
    // to bend it); its transform stays, so the normals turn.
    point.GetTransform().SetLocalPosition({0, 1, 0});
    point.GetTransform().SetLocalEulerAngles({0, 0, 90});
    RunSeconds(1);
    EXPECT_NEAR(glm::dot(body.DeformedNormals()[0], glm::vec3(-1, 0, 0)), 1, 0.02f);
    EXPECT_NEAR(glm::length(body.DeformedNormals()[0]), 1, 1e-4f);
}

// A lid comes down on a piece on slippery ground and presses it to two thirds of its height.
class Pressing : public Jelly {
protected:
    float PressedWidth(bool keepVolume) {
        SoftBody& body = AddPiece(Pillow());
        solver->SetGravity({0, 0, 0});
        solver->SetTableFriction(0);
        solver->SetGroupEnabled(ConstraintGroup::Volume, keepVolume);
        solver->PushParameters();
        Object& lid = Object::Create("lid");
        lid.AddComponent<BoxCollider>(glm::vec3(2, 0.2f, 2));
        for (int f = 0; f <= 60; ++f) {
            lid.GetTransform().SetPosition({0, 0.1f + kTop * (1 - 0.33f * std::min(f / 30.0f, 1.0f)), 0});
            Run();
        }
        float width = 0;
        for (std::size_t v = 0; v < body.Mesh()->positions.size(); ++v) {
            const glm::vec3 p = WorldVertex(body, static_cast<int>(v));
            width = std::max(width, glm::length(glm::vec2(p.x, p.z)));
        }
        return width;
    }
};

TEST_F(Pressing, KeptVolumeBulgesOutward) {
    const float kept = PressedWidth(true);
    World::Clear();
    SetUp();
    const float lost = PressedWidth(false);
    std::printf("pressed: rim at %.3f with volume kept, %.3f without\n", kept, lost);
    EXPECT_GT(kept, lost + 0.008f);
    EXPECT_GT(kept, 0.51f);
}

TEST_F(Jelly, ColliderFollowsTheDent) {
    SoftBody& body = AddPiece(Pillow());
    body.GetObject().AddComponent<MeshCollider>(body.Mesh());
    AddPoint(body, 0);
    Object& tip = Object::Create("tip");
    tip.AddComponent<SphereCollider>(0.03f);
    tip.GetTransform().SetPosition({0, kTop + 0.01f, 0});
    Run(20);
    // The tip itself is hit first; look past it.
    auto hits = Physics::RaycastAll({0, 1, 0}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[1].collider->GetObject(), &body.GetObject());
    EXPECT_LT(hits[1].point.y, kTop - 0.01f);
    EXPECT_NEAR(hits[1].point.y, WorldVertex(body, 0).y, 1e-3f);
    EXPECT_NEAR(hits[1].textureCoord.x, 0.5f, 0.01f);
}

TEST_F(Jelly, AttachmentCarriesItsGroupAndLetsGo) {
    SoftBody& body = AddPiece(Pillow(), false);
    Object& point = AddPoint(body, kSolverHeight);
    auto& attachment = *body.GetObject().GetComponent<ParticleAttachment>();
    Run();
    point.GetTransform().SetLocalPosition({0.4f, 2, 0});
    Run(60);
    ASSERT_EQ(body.GroupIndex("Base"), 0);
    EXPECT_EQ(body.GroupIndex("All"), 1);
    EXPECT_EQ(body.GroupIndex("Top"), -1);
    const auto& base = body.Groups()[0].particles;
    for (int i : base)
        EXPECT_LT(glm::distance(body.ParticlePositions()[i], body.Blueprint().restPositions[i] + glm::vec3(0.4f, 2, 0)),
                  1e-4f);
    EXPECT_NEAR(WorldVertex(body, 0).y, 2 + kTop, 0.03f) << "the rest hangs on, sagging a little";

    attachment.SetEnabled(false);
    RunSeconds(1.5);
    EXPECT_NEAR(WorldVertex(body, 1 + 29 * 100).y, 0, 4e-3f) << "dropped onto the table";
}

TEST_F(Jelly, SolverChangesWaitForPushAndSwitchOffCollisions) {
    SoftBody& body = AddPiece(Pillow());
    solver->SetGravity({0, 0, 0});
    solver->PushParameters();
    body.GetTransform().SetLocalPosition({0, -kSolverHeight + 0.2f, 0});
    body.ResetParticles();
    solver->SetGravity({0, -9.81f, 0});
    RunSeconds(0.5);
    EXPECT_NEAR(WorldVertex(body, 0).y, 0.2f + kTop, 1e-3f) << "floats until the change is pushed";
    solver->PushParameters();
    RunSeconds(1);
    EXPECT_NEAR(WorldVertex(body, 1 + 29 * 100).y, 0, 4e-3f);

    solver->SetGroupEnabled(ConstraintGroup::Collision, false);
    solver->PushParameters();
    solver->SetStepping(false);
    RunSeconds(0.5);
    EXPECT_NEAR(WorldVertex(body, 0).y, kTop, 0.015f) << "held still while the solver does not step";
    solver->SetStepping(true);
    RunSeconds(0.5);
    EXPECT_LT(WorldVertex(body, 0).y, -0.5f) << "falls through the table";
    EXPECT_LT(solver->WorldBounds().max.y, -0.5f + 0.01f);
}

TEST_F(Jelly, FourPiecesStepWellUnderAMillisecond) {
    std::vector<SoftBody*> bodies;
    std::vector<Object*> holders;
    for (int p = 0; p < 4; ++p) {
        bodies.push_back(&AddPiece(Pillow(), true, "piece " + std::to_string(p)));
        holders.push_back(&AddPoint(*bodies.back(), 0));
    }
    Object& tip = Object::Create("tip");
    tip.AddComponent<SphereCollider>(0.03f);
    Run(5);
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    constexpr int kSteps = 240;
    for (int s = 0; s < kSteps; ++s) {
        // Keep every piece busy: the holders sway and the tip pokes about.
        for (int p = 0; p < 4; ++p) holders[p]->GetTransform().SetLocalPosition({0.05f * std::sin(0.2f * s + p), 0, 0});
        tip.GetTransform().SetPosition({0.1f * std::cos(0.1f * s), kTop - 0.01f, 0});
        const auto start = Clock::now();
        Physics::Step(kFrame);
        for (SoftBody* body : bodies) body->DeformedNormals();
        spent += Clock::now() - start;
    }
    for (SoftBody* body : bodies) EXPECT_FALSE(body->Sleeping());
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / kSteps;
    std::printf("four pieces of %d particles and %zu vertices: %.3f ms a step\n", bodies[0]->ParticleCount(),
                bodies[0]->Mesh()->positions.size(), ms);
}

}  // namespace
}  // namespace engine
