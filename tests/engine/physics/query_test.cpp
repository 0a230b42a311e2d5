/*
 * Checks ray casts, ball sweeps, overlap queries and trigger callbacks against answers worked out
 * from simple geometry. The tests build small scenes of colliders through the Frames fixture. The
 * query tests read the scene straight after a change, while the trigger tests move an object and
 * then call Run, because the callbacks arrive as frames go by. Two helper components stand in for
 * game code: one deforms a mesh so that its collider has something to follow, the other logs
 * trigger events in order. One test measures time but only prints it.
 */
#include <chrono>
#include <cstdio>

#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "tests/engine/core/frames.h"
#include "tests/engine/physics/meshes.h"

namespace engine {
namespace {

using testing::Frames;
using testing::Pillow;
using testing::PillowHeight;
using testing::Sheet;

constexpr float kTolerance = 1e-4f;

// The tolerance bounds the length of the whole difference, not each component by itself, and a
// difference of exactly the tolerance still matches.
MATCHER_P2(Near3, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}

class Queries : public Frames {};

TEST_F(Queries, RayFindsNearestSurfaceOfEachShape) {
    // A unit sphere at x = 3, a box turned 45° about y at x = 6, and a flat sheet at x = 9, y = -1.
    Object& ball = Object::Create("ball");
    ball.GetTransform().SetPosition({3, 0, 0});
    ball.AddComponent<SphereCollider>(1.0f);
    Object& box = Object::Create("box");
    box.GetTransform().SetPosition({6, 0, 0});
    box.GetTransform().SetEulerAngles({0, 45, 0});
    box.AddComponent<BoxCollider>(glm::vec3(1));
    Object& sheet = Object::Create("sheet");
    sheet.GetTransform().SetPosition({9, -1, 0});
    sheet.AddComponent<MeshCollider>(Sheet(1, 4));

    struct Case {
        glm::vec3 origin, direction;
        const char* name;
        glm::vec3 point, normal;
    };
    // The turned box shows a face whose normal is its local -x; a ray along +x at z = 0.1 meets it where
    // the face's plane, half a unit from the centre, crosses the ray.
    const glm::vec3 face = box.GetTransform().TransformDirection({-1, 0, 0});
    // Solves dot(face, offset) = 0.5 for the x offset, with z fixed at 0.1. Here face is about
    // (-0.707, 0, 0.707), so along is (0.5 - 0.071) / -0.707, about -0.607, and the ray should
    // meet the box at x = 5.393.
    const float along = (0.5f - 0.1f * face.z) / face.x;
    // The second ray has a direction of length 2. Both sheet rays run at local x = 0.5, a grid
    // line of Sheet(1, 4), so they meet an edge shared by two triangles. They come from opposite
    // sides and expect opposite normals: a mesh is hit from either side and the normal faces the
    // ray's origin.
    for (auto c : {Case{{0, 0, 0}, {1, 0, 0}, "ball", {2, 0, 0}, {-1, 0, 0}},
                   Case{{3, 5, 0}, {0, -2, 0}, "ball", {3, 1, 0}, {0, 1, 0}},
                   Case{{4.5f, 0, 0.1f}, {1, 0, 0}, "box", {6 + along, 0, 0.1f}, face},
                   Case{{9.5f, 3, 0.25f}, {0, -1, 0}, "sheet", {9.5f, -1, 0.25f}, {0, 1, 0}},
                   Case{{9.5f, -3, 0.25f}, {0, 1, 0}, "sheet", {9.5f, -1, 0.25f}, {0, -1, 0}}}) {
        SCOPED_TRACE(c.name);
        auto hit = Physics::Raycast(c.origin, c.direction);
        // Leaves the test when there is no hit, so the lines below never read an empty result.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->GetObject().Name(), c.name);
        EXPECT_THAT(hit->point, Near3(c.point, kTolerance));
        EXPECT_THAT(hit->normal, Near3(c.normal, kTolerance));
        // Distance is in world units whatever the length of the direction: the ray with direction
        // (0, -2, 0) must report 4, not 2.
        EXPECT_NEAR(hit->distance, glm::distance(c.origin, c.point), kTolerance);
    }
    // Too short, pointing away, or starting inside the ball: nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.5f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 1, 0}, 0.5f));
}

TEST_F(Queries, MeshHitGivesTextureCoordinateOfMovedPiece) {
    // A piece of the level, moved and turned as a piece of a level may be; texture u runs along its x.
    Object& piece = Object::Create("piece");
    piece.GetTransform().SetPosition({0.2f, 0, -0.1f});
    piece.GetTransform().SetEulerAngles({0, 90, 0});
    auto& collider = piece.AddComponent<MeshCollider>(Pillow());
    // These are offsets in the piece's own x and z. The piece is turned a quarter, so texture
    // coordinates come out right only if the hit is resolved in local space: (0.2, -0.1) must give
    // (0.7, 0.4) wherever the piece stands.
    for (glm::vec2 local : {glm::vec2(0, 0), glm::vec2(0.2f, -0.1f), glm::vec2(-0.3f, 0.25f)}) {
        const glm::vec3 above = piece.GetTransform().TransformPoint({local.x, 2, local.y});
        auto hit = Physics::Raycast(above, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->textureCoord.x, (local.x + 0.5f) / 1.0f, 1e-3f);
        EXPECT_NEAR(hit->textureCoord.y, (local.y + 0.5f) / 1.0f, 1e-3f);
        // Looser than the other checks because the mesh is made of flat triangles, which lie
        // slightly under the curve that PillowHeight gives.
        EXPECT_NEAR(hit->point.y, PillowHeight(0.5f, glm::length(local)), 5e-3f);
        EXPECT_GT(hit->normal.y, 0.5f);
        EXPECT_FLOAT_EQ(hit->barycentric.x + hit->barycentric.y + hit->barycentric.z, 1);
    }
    const Aabb bounds = collider.WorldBounds();
    // A quarter turn leaves the extent at the full radius, since the 100 segments put rim vertices
    // on both axes.
    EXPECT_NEAR(bounds.Extents().x, 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.max.y, PillowHeight(0.5f, 0), 1e-3f);
    // Drops y, because the bounds are centred at half the piece's height while its origin is at
    // the base.
    EXPECT_THAT(bounds.Center() * glm::vec3(1, 0, 1), Near3(glm::vec3(0.2f, 0, -0.1f), 1e-3f));
}

TEST_F(Queries, MasksTriggersAndSwitchesChooseWhatIsHit) {
    Layers::SetName(8, "Piece");
    Layers::SetName(9, "Color");
    auto wall = [](const char* name, float x, int layer) -> Collider& {
        Object& o = Object::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition({x, 0, 0});
        return o.AddComponent<BoxCollider>(glm::vec3(0.2f, 2, 2));
    };
    wall("near", 1, 9);
    Collider& middle = wall("middle", 2, 8);
    Collider& sensor = wall("sensor", 0.5f, 8);
    // The sensor is the nearest of the three, with its face at x = 0.4, so it must win as soon as
    // triggers are let in.
    sensor.SetTrigger(true);

    auto first = [](LayerMask mask, bool triggers = false) {
        auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, mask, triggers);
        return hit ? hit->collider->GetObject().Name() : std::string("none");
    };
    EXPECT_EQ(first(kAllLayers), "near");
    EXPECT_EQ(first(Layers::Mask({"Piece"})), "middle");
    EXPECT_EQ(first(Layers::Mask({"Piece"}), true), "sensor");
    EXPECT_EQ(first(Layers::Mask({"Nothing"})), "none");

    // With default arguments the trigger is left out, which leaves two hits, nearest first. The
    // middle wall is 0.2 thick and centred at x = 2, so its face is at 1.9.
    auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->GetObject().Name(), "near");
    EXPECT_NEAR(all[1].distance, 1.9f, kTolerance);

    middle.SetEnabled(false);
    EXPECT_EQ(first(Layers::Mask({"Piece"})), "none");
    // Switched on again first, so that the inactive object is the only reason for the next miss.
    middle.SetEnabled(true);
    middle.GetObject().SetActive(false);
    EXPECT_EQ(first(Layers::Mask({"Piece"})), "none");
}

TEST_F(Queries, BallSweepStopsWhereItFirstTouches) {
    Object& box = Object::Create("box");
    box.AddComponent<BoxCollider>(glm::vec3(2));  // faces at ±1
    Object& sheet = Object::Create("sheet");
    sheet.GetTransform().SetPosition({10, 0, 0});
    sheet.AddComponent<MeshCollider>(Sheet(1, 3));
    struct Case {
        glm::vec3 origin, direction;
        float radius, distance;
        glm::vec3 point;
    };
    const float r = 0.5f;
    // Past a box edge, the ball touches the edge where its centre is r away from it.
    const float edgeDistance = 4 - std::sqrt(r * r - 0.2f * 0.2f);
    // The same reasoning for the sheet's edge at x = 9, with the centre 0.3 above it: the centre
    // stops sqrt(0.25 - 0.09) = 0.4 short, after 1.6. For the box edge the height is 0.2, which
    // gives about 0.458 short and a distance of 3.542.
    const float sheetEdge = 2 - std::sqrt(r * r - 0.3f * 0.3f);
    for (auto c : {Case{{-5, 0, 0}, {1, 0, 0}, r, 4 - r, {-1, 0, 0}},
                   Case{{-5, 1.2f, 0}, {1, 0, 0}, r, edgeDistance, {-1, 1, 0}},
                   Case{{10.2f, 4, 0.3f}, {0, -1, 0}, r, 4 - r, {10.2f, 0, 0.3f}},
                   Case{{7, 0.3f, 0}, {1, 0, 0}, r, sheetEdge, {9, 0, 0}}}) {
        auto hit = Physics::SphereCast(c.origin, c.radius, c.direction);
        ASSERT_TRUE(hit) << c.origin.x << " " << c.origin.y;
        // The distance is how far the ball's centre travels, while the point is where its surface
        // touches, so the two differ by more than rounding.
        EXPECT_NEAR(hit->distance, c.distance, kTolerance);
        EXPECT_THAT(hit->point, Near3(c.point, 1e-3f));
        EXPECT_NEAR(glm::length(hit->normal), 1, kTolerance);
    }
    // A ball that passes just clear of the box edge finds nothing there.
    EXPECT_FALSE(Physics::SphereCast({-5, 1.51f, 0}, r, {1, 0, 0}, 7));
}

// Moves every vertex of its object's mesh up by a set amount, as a soft body would move them.
struct Lifter : Component, MeshDeformer {
    // Must stay declared before moved: members are initialised in this order, and the constructor
    // fills moved through this pointer after the parameter has been moved from.
    std::shared_ptr<TriangleMesh> mesh;
    std::vector<glm::vec3> moved;
    // Stays empty, so this deformer supplies positions only.
    std::vector<glm::vec3> normals;
    unsigned version = 1;
    explicit Lifter(std::shared_ptr<TriangleMesh> m) : mesh(std::move(m)), moved(mesh->positions) {}
    // Measured from the rest shape, so lifts do not add up: calling this twice with 0.25 leaves
    // the mesh 0.25 up.
    void Lift(float dy) {
        for (std::size_t i = 0; i < moved.size(); ++i) moved[i] = mesh->positions[i] + glm::vec3(0, dy, 0);
        // Raised after the positions are written. A reader that compares versions would otherwise
        // keep the old shape.
        ++version;
    }
    const std::vector<glm::vec3>& DeformedPositions() const override { return moved; }
    const std::vector<glm::vec3>& DeformedNormals() const override { return normals; }
    unsigned DeformedVersion() const override { return version; }
};

TEST_F(Queries, MeshColliderFollowsItsDeformer) {
    auto mesh = Pillow();
    Object& piece = Object::Create("piece");
    auto& collider = piece.AddComponent<MeshCollider>(mesh);
    // Added after the collider, which must find it all the same.
    auto& lifter = piece.AddComponent<Lifter>(mesh);
    const float top = PillowHeight(0.5f, 0);
    EXPECT_NEAR(Physics::Raycast({0, 2, 0}, {0, -1, 0})->point.y, top, 1e-3f);
    // A ray low near the rim runs out through the surface; once the piece is lifted it passes beneath.
    EXPECT_TRUE(Physics::Raycast({0.45f, 0.1f, 0}, {1, 0, 0}, 1));
    // Before the lift the surface is about 0.136 high at x = 0.45, so the ray at y = 0.1 starts
    // under it and leaves near x = 0.474. Afterwards the rim itself is at y = 0.25, well above the
    // ray.
    lifter.Lift(0.25f);
    EXPECT_NEAR(Physics::Raycast({0, 2, 0}, {0, -1, 0})->point.y, top + 0.25f, 1e-3f);
    EXPECT_NEAR(collider.WorldBounds().max.y, top + 0.25f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0.45f, 0.1f, 0}, {1, 0, 0}, 1));
}

TEST_F(Queries, RaysStayCheapOnAFewLargeMeshes) {
    // Four pieces of about 6000 triangles each, one of them deforming every frame.
    std::vector<Lifter*> lifters;
    for (int p = 0; p < 4; ++p) {
        auto mesh = Pillow(0.5f, 30, 100);
        Object& piece = Object::Create("piece");
        piece.GetTransform().SetPosition({1.1f * p, 0, 0});
        piece.AddComponent<MeshCollider>(mesh);
        lifters.push_back(&piece.AddComponent<Lifter>(mesh));
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 60, kRaysPerFrame = 20;
    Clock::duration spent{};
    int hits = 0;
    for (int f = 0; f < kFrames; ++f) {
        // The pieces take turns, so one mesh changes in each frame and the other three keep their
        // shape.
        lifters[f % 4]->Lift(0.001f * f);
        // Started after the lift, so moving the vertices is not counted, but any catching up done
        // inside a ray cast is.
        const auto start = Clock::now();
        for (int r = 0; r < kRaysPerFrame; ++r) {
            // Spreads the rays from x = -0.4 to 3.4 across all four pieces. Some fall in the gaps
            // between the round rims and miss.
            const float x = -0.4f + 4.0f * static_cast<float>(r) / kRaysPerFrame;
            hits += Physics::Raycast({x, 2, 0.1f}, {0, -1, 0.1f}).has_value();
        }
        spent += Clock::now() - start;
    }
    const double us = std::chrono::duration<double, std::micro>(spent).count() / (kFrames * kRaysPerFrame);
    std::printf("rays: %.1f us each over four meshes of %d triangles, one refitting every frame\n", us,
                Pillow()->TriangleCount());
    // Guards against timing rays that hit nothing: more than 600 of the 1200 must hit.
    EXPECT_GT(hits, kFrames * kRaysPerFrame / 2);
}

struct Journal : Component, TriggerListener {
    std::vector<std::string> lines;
    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.GetObject().Name()); }
    void OnTriggerStay(Collider&) override {
        // Folds a run of stays into one line, so the log does not depend on how many frames an
        // overlap lasts. The other collider's name is left out, so stays from different colliders
        // fold together too.
        if (lines.empty() || lines.back() != "stay") lines.push_back("stay");
    }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.GetObject().Name()); }
};

TEST_F(Queries, TriggerReportsEnterStayAndExitToBothSides) {
    using ::testing::ElementsAre;
    Object& gate = Object::Create("gate");
    gate.AddComponent<BoxCollider>(glm::vec3(1)).SetTrigger(true);
    auto& gateJournal = gate.AddComponent<Journal>();
    Object& needle = Object::Create("needle");
    needle.AddComponent<SphereCollider>(0.1f);
    auto& needleJournal = needle.AddComponent<Journal>();
    needle.GetTransform().SetPosition({-2, 0, 0});

    // Moves the needle from x = -2 to 2. The overlap lasts while its centre is within 0.6 of the
    // gate's, the half width plus the radius, so steps of 0.1 cannot jump over it.
    for (int i = 0; i <= 40; ++i) {
        needle.GetTransform().SetPosition({-2 + 0.1f * i, 0, 0});
        Run();
    }
    EXPECT_THAT(gateJournal.lines, ElementsAre("enter needle", "stay", "exit needle"));
    EXPECT_THAT(needleJournal.lines, ElementsAre("enter gate", "stay", "exit gate"));

    // Switching the needle off inside the gate ends the overlap.
    gateJournal.lines.clear();
    needle.GetTransform().SetPosition({0, 0, 0});
    Run();
    // Only one frame has passed inside the gate, so the log expected below has no stay between
    // enter and exit.
    needle.GetComponent<SphereCollider>()->SetEnabled(false);
    Run();
    EXPECT_THAT(gateJournal.lines, ElementsAre("enter needle", "exit needle"));
}

TEST_F(Queries, TriggerTouchesPieceSurfaceNotItsBounds) {
    Object& piece = Object::Create("piece");
    piece.AddComponent<MeshCollider>(Pillow());
    Object& tip = Object::Create("tip");
    tip.AddComponent<SphereCollider>(0.02f).SetTrigger(true);
    auto& journal = tip.AddComponent<Journal>();
    // Inside the bounds near the rim but above the surface: no contact; then on the surface.
    const float r = 0.45f;
    // The surface is about 0.136 high here and the tip's centre 0.186, still under the bounds' top
    // of 0.3125. The slope brings the surface to about 0.03 from the centre, which is more than
    // the tip's radius of 0.02.
    tip.GetTransform().SetPosition({r, PillowHeight(0.5f, r) + 0.05f, 0});
    Run();
    EXPECT_TRUE(journal.lines.empty());
    tip.GetTransform().SetPosition({r, PillowHeight(0.5f, r), 0});
    Run();
    EXPECT_THAT(journal.lines, ::testing::ElementsAre("enter piece"));
}

TEST_F(Queries, HandlerMayDestroyWhatItHears) {
    struct Eraser : Component, TriggerListener {
        // Destroys the other object from inside the callback, while the second overlap at the same
        // place may still be waiting to be reported.
        void OnTriggerEnter(Collider& other) override { Object::Destroy(other.GetObject()); }
    };
    Object& zone = Object::Create("zone");
    zone.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
    zone.AddComponent<Eraser>();
    auto& a = Object::Create("a").AddComponent<SphereCollider>(0.1f);
    auto& b = Object::Create("b").AddComponent<BoxCollider>();
    // Taken before the frames run, because a and b may not be used once their objects are
    // destroyed. A Ref tests false by then.
    Ref<Object> refA = a.GetObject(), refB = b.GetObject();
    Run(2);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    // Triggers are included, so the zone itself is the one collider left to find.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f, kAllLayers, true).size() == 1);
}

}  // namespace
}  // namespace engine
