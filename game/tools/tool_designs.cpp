/*
 * Builds the tool's looks as meshes from lathed profiles, swept paths, plates and boxes. A design
 * function fills the three builders of a ToolBuild, namely barrel, fittings and piston, and may
 * also set the glass tint and the shape of the dye. The table at the end pairs these functions
 * with their ids and names, and ToolDesigns hands it out. Barrel and fittings share one space,
 * with the needle's tip at y = 0 and the player on the -z side; the piston has its own, with the
 * head's face at y = 0. The designs rely on parts overlapping to hide open ends, so a changed
 * height or radius can uncover a gap.
 */
#include "game/tools/tool_designs.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "game/tools/tool_models.h"

namespace tincture {
namespace {

using tool_materials::Finish;
using tool_materials::Paint;
using tool_shapes::kBarrelRadius;
using tool_shapes::kBarrelTop;
using tool_shapes::kBoreRadius;
using tool_shapes::kDyeBottom;
using tool_shapes::kDyeTravel;

constexpr float kPi = glm::pi<float>();
// The hubs of all designs end at y = 0.3, a little above this. There the round barrel is already
// about 0.066 wide in radius against the hub's 0.05, so the hub's open end stays hidden inside the
// glass.
constexpr float kNozzle = 0.292f;  // where the barrel narrows into the hub
constexpr float kRodTop = 0.46f;   // the piston rod's top, above the head's face
constexpr int kRound = 32, kSmall = 16, kBead = 8;
const glm::vec3 kUp{0, 1, 0};

glm::vec3 Rgb(uint32_t hex) {
    // Splits 0xRRGGBB into channels from 0 to 1 without any colour space conversion: 0x7a5cf2
    // becomes about (0.478, 0.361, 0.949).
    return glm::vec3((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff) / 255.0f;
}
glm::vec4 Candy(uint32_t hex) {
    return Paint(Rgb(hex), Finish::Candy);
}
glm::vec4 Metal(uint32_t hex) {
    return Paint(Rgb(hex), Finish::Metal);
}
glm::vec4 Matte(uint32_t hex) {
    return Paint(Rgb(hex), Finish::Matte);
}
glm::vec4 Wood(uint32_t hex) {
    return Paint(Rgb(hex), Finish::Wood);
}
glm::vec4 Pearl(uint32_t hex) {
    return Paint(Rgb(hex), Finish::Pearl);
}

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1), position);
}
glm::mat4 TurnY(float degrees) {
    // Takes degrees, while the loops that place points with cos and sin work in radians. A
    // positive turn carries +x toward -z, the player's side.
    return glm::rotate(glm::mat4(1), glm::radians(degrees), kUp);
}
glm::mat4 Scale(glm::vec3 scale) {
    return glm::scale(glm::mat4(1), scale);
}

// ---- shapes the models share ----

// The round glass barrel; its nozzle meets the hub.
void RoundBarrel(MeshBuilder& b) {
    // No paint is passed for the glass; a design tints it through ToolBuild's glass value instead.
    b.Lathe({{0.048f, kNozzle},
             {0.07f, 0.302f},
             {0.088f, 0.318f},
             {kBarrelRadius, 0.34f},
             {kBarrelRadius, 0.72f},
             {0.1f, 0.735f}},
            {.segments = kRound});
}

void Needle(MeshBuilder& b, float top, glm::vec4 paint) {
    // The profile starts on the axis at y = 0, which closes the tip, and capEnd closes the other
    // end. top has to lie above 0.03, where the full shaft begins, or the profile would fold back
    // on itself.
    b.Lathe({{0, 0}, {0.004f, 0.012f}, {0.008f, 0.03f}, {0.008f, top}},
            {.segments = 12, .color = paint, .capEnd = true});
}

// A ball of unit radius placed by the matrix: beads, gems, petals.
void Blob(MeshBuilder& b, const glm::mat4& place, glm::vec4 paint, int segments = kSmall, bool faceted = false) {
    constexpr int kRows = 6;
    std::vector<glm::vec2> profile;
    // Walks a half circle from the bottom pole (0, -1) over (1, 0) at the middle row to the top
    // pole (0, 1). As the radius is 1, the scale in the matrix directly gives the half-extents of
    // the finished blob.
    for (int i = 0; i <= kRows; ++i) {
        float a = kPi * static_cast<float>(i) / kRows;
        profile.push_back({std::sin(a), -std::cos(a)});
    }
    b.Lathe(profile, {.segments = segments, .color = paint, .faceted = faceted, .place = place});
}

void Ball(MeshBuilder& b, glm::vec3 centre, float radius, glm::vec4 paint, int segments = kSmall) {
    Blob(b, At(centre) * Scale(glm::vec3(radius)), paint, segments);
}

// A ring round the axis at the height.
void Torus(MeshBuilder& b, float y, float radius, float tube, glm::vec4 paint, int points = 40) {
    std::vector<glm::vec3> path;
    // Stops one step short of the full turn, since the closing flag passed to Sweep joins the last
    // point to the first: 40 points stand 9 degrees apart and end at 351.
    for (int i = 0; i < points; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        path.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
    b.Sweep(path, tube, 8, paint, true);
}

// A cord winding up round the barrel.
void Helix(MeshBuilder& b, float bottom, float top, float radius, float turns, float phase, float tube,
           glm::vec4 paint) {
    constexpr int kPointsPerTurn = 20;
    // The extra point lets t reach exactly 1 at the top: 1.75 turns give 36 points. turns must be
    // at least 0.05, so that there are two points and the division by points - 1 has a non-zero
    // divisor.
    const int points = static_cast<int>(turns * kPointsPerTurn) + 1;
    std::vector<glm::vec3> path;
    for (int i = 0; i < points; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(points - 1);
        float a = phase + 2 * kPi * turns * t;
        path.push_back({radius * std::cos(a), bottom + (top - bottom) * t, radius * std::sin(a)});
    }
    b.Sweep(path, tube, 8, paint);
}

// A grip round the barrel's top, of the radius, stretched by the scale across and along the hand.
void Grip(MeshBuilder& b, float radius, glm::vec2 scale, glm::vec4 paint, float thickness = 0.022f) {
    // The grip sits slightly low on the barrel's top: the default thickness of 0.022 reaches from
    // 0.0121 below it to 0.0099 above. Parts laid on the grip have to be placed from these two
    // faces. The profile begins and ends on the axis, so the disc is closed without caps.
    const float low = kBarrelTop - thickness * 0.55f, high = kBarrelTop + thickness * 0.45f;
    const float round = thickness * 0.45f;
    b.Lathe({{0, low},
             {radius - round, low},
             {radius - round * 0.2f, low + round * 0.4f},
             {radius + 0.002f, (low + high) / 2},
             {radius - round * 0.2f, high - round * 0.4f},
             {radius - round, high},
             {0, high}},
            {.segments = kRound, .color = paint, .sectionScale = scale});
}

// Graduation marks printed on the side of the barrel that faces the player.
void Marks(MeshBuilder& b, glm::vec4 paint, float radius = kBarrelRadius) {
    constexpr int kMarkCount = 6;
    // Counts both ends, so six intervals make seven marks, with the wide ones at even i. The first
    // is 0.03 above kDyeBottom and the last exactly at kDyeBottom + kDyeTravel.
    for (int i = 0; i <= kMarkCount; ++i) {
        float y = kDyeBottom + 0.03f + (kDyeTravel - 0.03f) * static_cast<float>(i) / kMarkCount;
        float width = i % 2 == 0 ? 0.05f : 0.03f;
        // Half the box's depth of 0.003 is added to the radius, so that its back face touches the
        // glass at the middle of the mark and the rest stands out toward the player.
        b.Box({0, y, -radius - 0.0015f}, {width, 0.006f, 0.003f}, paint);
    }
}

// The rubber head that seals the bore, with the foot of the rod.
void PistonHead(MeshBuilder& b, glm::vec4 paint) {
    // Slightly wider than the bore, so no slit shows between the rubber and the glass. The profile
    // reaches this radius twice, with a groove of 0.077 between, which gives two sealing rings.
    constexpr float kSeal = kBoreRadius + 0.001f;
    b.Lathe({{0, 0},
             {0.07f, 0},
             {kSeal, 0.006f},
             {kSeal, 0.014f},
             {0.077f, 0.019f},
             {kSeal, 0.024f},
             {kSeal, 0.034f},
             {0.07f, 0.04f},
             {0.03f, 0.046f}},
            {.segments = kRound, .color = paint});
}

void RoundRod(MeshBuilder& b, float radius, glm::vec4 paint, float top = kRodTop) {
    // An open tube. It starts at 0.04, inside the piston head that reaches up to 0.046, and the
    // designs hide its upper end inside their thumb rest.
    b.Lathe({{radius, 0.04f}, {radius, top}}, {.segments = kSmall, .color = paint});
}

// A profile cut into bands of alternating paints, one band between each pair of points.
void Banded(MeshBuilder& b, std::initializer_list<glm::vec2> profile, glm::vec4 first, glm::vec4 second,
            int segments = kSmall) {
    const glm::vec2* p = profile.begin();
    // Each band is a lathe of its own, so the paints meet in a hard edge rather than blending.
    // Eight points give seven bands, which start and end with the first paint. Testing i + 1 also
    // keeps an empty profile from wrapping round.
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        b.Lathe({p[i], p[i + 1]}, {.segments = segments, .color = i % 2 == 0 ? first : second});
}

// Swirl wedges lying on a round face at the height, facing up (or down, by the facing's sign).
void Swirl(MeshBuilder& b, float y, float inner, float outer, int count, float facing, glm::vec4 paint) {
    constexpr float kSpan = 0.55f, kTwist = 0.35f;  // of a wedge's share of the turn
    // With six wedges a share is 60 degrees: each wedge is 33 degrees wide and its outer edge runs
    // 21 degrees ahead of the inner one. That leaves 27 degrees of bare face between neighbours.
    const float share = 2 * kPi / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        float a = share * static_cast<float>(k);
        auto point = [](float r, float angle) { return glm::vec2(r * std::cos(angle), r * std::sin(angle)); };
        float mid = (inner + outer) / 2;
        glm::vec2 outline[] = {point(inner, a),
                               point(mid, a + share * kTwist * 0.5f),
                               point(outer, a + share * kTwist),
                               point(outer, a + share * (kTwist + kSpan)),
                               point(mid, a + share * (kSpan + kTwist * 0.5f)),
                               point(inner, a + share * kSpan)};
        // The plate's outline lies in x-y; turned down flat, its y becomes z.
        glm::mat4 place = At({0, y, 0}) * glm::rotate(glm::mat4(1), facing * kPi / 2, {1, 0, 0});
        // A facing of -1 turns the plate's +z to +y, so it lies on an upper face; +1 turns it to
        // -y for an underside.
        b.Plate(outline, 0.002f, paint, place);
    }
}

// A crystal point standing out from the ring at the angle, leaning outward.
void CrystalPoint(MeshBuilder& b, float angle, float radius, float y, float lean, float size, glm::vec4 paint) {
    // Read from right to left: the unit-high point is scaled to its length, tipped outward, moved
    // out to the radius and then turned round the axis. A lean of 0 stands upright and 90 lies
    // flat; the 150 used at the crystal hub points down and outward, along (0.5, -0.866).
    glm::mat4 place = TurnY(angle) * At({radius, y, 0}) * glm::rotate(glm::mat4(1), glm::radians(-lean), {0, 0, 1}) *
                      Scale(glm::vec3(size));
    b.Lathe({{0, 0}, {0.22f, 0.2f}, {0.2f, 0.7f}, {0, 1}},
            {.segments = 5, .color = paint, .faceted = true, .place = place});
}

// ---- the models ----

// White and lilac, as the syringe comes.
void Classic(ToolBuild& t) {
    const glm::vec4 lilac = Candy(0x7a5cf2), white = Candy(0xfafaff);
    RoundBarrel(t.barrel);
    auto& f = t.fittings;
    Needle(f, 0.245f, Metal(0xd4d9e8));
    f.Lathe({{0.016f, 0.205f}, {0.024f, 0.215f}, {0.03f, 0.255f}, {0.046f, 0.28f}, {0.05f, 0.3f}},
            {.segments = kSmall, .color = lilac, .capStart = true});
    Grip(f, 0.11f, {2.1f, 1.0f}, white);
    Marks(f, Matte(0xffffff));

    auto& p = t.piston;
    PistonHead(p, Matte(0x5a5470));
    // Two thin slabs crossed at right angles form the rod. Each is centred between 0.04 and
    // kRodTop, so it begins inside the head and ends just inside the thumb rest, which starts
    // 0.005 lower.
    p.Box({0, (0.04f + kRodTop) / 2, 0}, {0.085f, kRodTop - 0.04f, 0.014f}, lilac);
    p.Box({0, (0.04f + kRodTop) / 2, 0}, {0.014f, kRodTop - 0.04f, 0.085f}, lilac);
    p.Lathe({{0, kRodTop - 0.005f},
             {0.085f, kRodTop - 0.005f},
             {0.097f, kRodTop + 0.005f},
             {0.095f, kRodTop + 0.02f},
             {0.08f, kRodTop + 0.028f},
             {0, kRodTop + 0.03f}},
            {.segments = kRound, .color = white});
}

// A candy cane: red cords wind up the glass, the grip and the thumb rest are peppermints with wrapper twists.
void Peppermint(ToolBuild& t) {
    const glm::vec4 red = Candy(0xe8283f), white = Candy(0xfff8f4), pink = Candy(0xff8fb0);
    t.glass = {1, 0.9f, 0.93f, 0.1f};
    RoundBarrel(t.barrel);
    auto& f = t.fittings;
    Needle(f, 0.24f, Metal(0xd4d9e8));
    Banded(f, {{0.016f, 0.2f}, {0.022f, 0.215f}, {0.028f, 0.235f}, {0.036f, 0.26f}, {0.046f, 0.28f}, {0.05f, 0.3f}},
           red, white);
    Helix(f, 0.345f, 0.725f, 0.1005f, 1.75f, 0, 0.0095f, red);
    // A phase of half a turn puts the thin pink cord on the opposite side of the glass from the
    // red one. Equal heights and turns keep the two from crossing.
    Helix(f, 0.345f, 0.725f, 0.0995f, 1.75f, kPi, 0.0055f, pink);
    Torus(f, 0.336f, 0.097f, 0.011f, red);
    Grip(f, 0.145f, {1.0f, 1.0f}, white, 0.028f);
    // A grip 0.028 thick has its faces at 0.0126 above and 0.0154 below kBarrelTop, and the swirls
    // are set just outside them. A change of thickness has to move both, or they sink into the
    // grip.
    Swirl(f, kBarrelTop + 0.0135f, 0.102f, 0.142f, 6, -1, red);
    Swirl(f, kBarrelTop - 0.0155f, 0.102f, 0.142f, 6, 1, red);

    auto& p = t.piston;
    PistonHead(p, Matte(0x8a3246));
    Banded(p,
           {{0.02f, 0.04f},
            {0.02f, 0.1f},
            {0.02f, 0.16f},
            {0.02f, 0.22f},
            {0.02f, 0.28f},
            {0.02f, 0.34f},
            {0.02f, 0.4f},
            {0.02f, kRodTop}},
           red, white);
    const float thumb = kRodTop;
    p.Lathe({{0, thumb - 0.016f},
             {0.085f, thumb - 0.016f},
             {0.098f, thumb - 0.006f},
             {0.1f, thumb + 0.004f},
             {0.098f, thumb + 0.014f},
             {0.085f, thumb + 0.022f},
             {0, thumb + 0.024f}},
            {.segments = kRound, .color = white});
    Swirl(p, thumb + 0.0245f, 0.012f, 0.086f, 6, -1, red);
    for (float side : {-1.0f, 1.0f}) {
        // The quarter turn lays the profile's height along x, outward on either side. Starting at
        // 0.094, inside the thumb rest's radius of 0.1, hides the open root of the twist.
        glm::mat4 place =
            At({side * 0.094f, thumb + 0.004f, 0}) * glm::rotate(glm::mat4(1), -side * kPi / 2, {0, 0, 1});
        p.Lathe({{0.014f, 0}, {0.02f, 0.02f}, {0.036f, 0.045f}, {0.03f, 0.055f}, {0, 0.057f}},
                {.segments = kBead, .color = pink, .place = place});
    }
}

// Frosted glass in a ring of pearly petals, with leaves at the hub and a daisy to press.
void FrostBloom(ToolBuild& t) {
    const glm::vec4 petal = Pearl(0xffa9c8), small = Pearl(0xeef5ff), bud = Pearl(0xc9b2ff);
    const glm::vec4 leaf = Matte(0x6fcf8a), heart = Candy(0xffd04d), silver = Metal(0xdfe6f2);
    t.glass = {0.93f, 0.97f, 1, 0.42f};
    RoundBarrel(t.barrel);
    auto& f = t.fittings;
    Needle(f, 0.245f, silver);
    f.Lathe({{0.014f, 0.215f}, {0.03f, 0.23f}, {0.036f, 0.25f}, {0.03f, 0.27f}, {0.046f, 0.285f}, {0.05f, 0.3f}},
            {.segments = kSmall, .color = small, .capStart = true});
    for (int k = 0; k < 3; ++k) {
        // The plate is first laid flat, then tipped so that its far end droops by 28 degrees. Its
        // outline starts at the origin, so the leaf hangs from its root at radius 0.03.
        glm::mat4 place = TurnY(120.0f * static_cast<float>(k) + 30) * At({0.03f, 0.282f, 0}) *
                          glm::rotate(glm::mat4(1), glm::radians(-28.0f), {0, 0, 1});
        f.Plate({{0, 0}, {0.025f, 0.012f}, {0.055f, 0.01f}, {0.072f, 0}, {0.055f, -0.009f}, {0.025f, -0.011f}}, 0.006f,
                leaf, place * glm::rotate(glm::mat4(1), kPi / 2, {1, 0, 0}));
    }
    // The flower ring round the top, and a ring of buds round the foot.
    Torus(f, kBarrelTop - 0.004f, 0.1f, 0.013f, heart);
    // These petals take the place of a Grip. The large ones reach from radius 0.09 to 0.226; the
    // small ones sit between them, turned by 30 degrees and 0.008 lower, so that they pass beneath
    // the large ones' edges.
    for (int k = 0; k < 6; ++k) {
        float a = 60.0f * static_cast<float>(k);
        Blob(f, TurnY(a) * At({0.158f, kBarrelTop, 0}) * Scale({0.068f, 0.016f, 0.044f}), petal, 12);
        Blob(f, TurnY(a + 30) * At({0.128f, kBarrelTop - 0.008f, 0}) * Scale({0.05f, 0.012f, 0.03f}), small, 12);
    }
    for (int k = 0; k < 8; ++k)
        Blob(f, TurnY(45.0f * static_cast<float>(k)) * At({0.104f, 0.338f, 0}) * Scale({0.024f, 0.016f, 0.018f}), bud,
             10);
    Marks(f, Matte(0xffffff), kBarrelRadius + 0.001f);

    auto& p = t.piston;
    PistonHead(p, Matte(0x9fb6d9));
    RoundRod(p, 0.018f, small);
    Blob(p, At({0, kRodTop, 0}) * Scale({0.034f, 0.026f, 0.034f}), heart);
    // The petals begin at radius 0.02, inside the heart's 0.034, so their inner ends are covered.
    for (int k = 0; k < 9; ++k)
        Blob(p,
             TurnY(40.0f * static_cast<float>(k)) * At({0.062f, kRodTop - 0.004f, 0}) * Scale({0.042f, 0.011f, 0.02f}),
             small, 10);
}

// Gold with rubies: beaded bands, a garland round the glass and scrolls at the grip's ends.
void RoyalGold(ToolBuild& t) {
    const glm::vec4 gold = Metal(0xf4c44e), ruby = Candy(0xd2194a), pearl = Pearl(0xfff3e6);
    t.glass = {1, 0.95f, 0.86f, 0.1f};
    RoundBarrel(t.barrel);
    auto& f = t.fittings;
    Needle(f, 0.2f, Metal(0xe9c766));
    f.Lathe({{0.014f, 0.18f}, {0.02f, 0.19f}, {0.022f, 0.24f}, {0.03f, 0.25f}, {0.04f, 0.28f}, {0.05f, 0.3f}},
            {.segments = kSmall, .color = gold, .capStart = true});
    // Hides the hub's neck, whose radius is only 0.022 to 0.03 around this height.
    Ball(f, {0, 0.245f, 0}, 0.027f, ruby);
    Torus(f, 0.334f, 0.097f, 0.011f, gold);
    Torus(f, 0.724f, 0.097f, 0.009f, gold);
    for (int k = 0; k < 14; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / 14;
        Ball(f, {0.1f * std::cos(a), 0.352f, 0.1f * std::sin(a)}, 0.0075f, gold, kBead);
    }
    // A garland that dips between the points of a crown.
    std::vector<glm::vec3> garland;
    // The absolute sine touches zero every 60 degrees, which makes six arches between y = 0.62 and
    // 0.648. 72 points give 12 to an arch, so both the sharp dips and the peaks fall exactly on
    // points; a count that is not a multiple of 12 would blunt some of them.
    constexpr int kGarlandPoints = 72;
    for (int i = 0; i < kGarlandPoints; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kGarlandPoints;
        float y = 0.62f + 0.028f * std::abs(std::sin(a * 3));
        garland.push_back({0.0975f * std::cos(a), y, 0.0975f * std::sin(a)});
    }
    f.Sweep(garland, 0.0042f, 6, gold, true);
    Grip(f, 0.11f, {1.9f, 1.0f}, gold, 0.024f);
    for (float side : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> scroll;
        constexpr int kScrollPoints = 28;
        for (int i = 0; i < kScrollPoints; ++i) {
            // Named t2 because t is already the build. The angle covers 1.6 turns while the radius
            // shrinks from 0.036 to 0.009, so the inner end lies within the ruby of radius 0.012
            // placed below. side mirrors the curve for the other end of the grip.
            float t2 = static_cast<float>(i) / (kScrollPoints - 1);
            float a = kPi * (0.5f + 3.2f * t2);
            float r = 0.036f * (1 - 0.75f * t2);
            scroll.push_back({side * (0.222f + r * std::cos(a) * -1), kBarrelTop + 0.02f + r * std::sin(a), 0});
        }
        f.Sweep(scroll, 0.0075f, 6, gold);
        Ball(f, {side * 0.222f, kBarrelTop + 0.02f, 0}, 0.012f, ruby, 12);
    }
    Ball(f, {0, kBarrelTop + 0.006f, -0.112f}, 0.016f, ruby, 12);

    auto& p = t.piston;
    PistonHead(p, Matte(0x7a1030));
    RoundRod(p, 0.016f, gold);
    Ball(p, {0, 0.22f, 0}, 0.026f, gold);
    Ball(p, {0, 0.34f, 0}, 0.022f, gold);
    p.Lathe({{0, kRodTop - 0.012f},
             {0.09f, kRodTop - 0.012f},
             {0.1f, kRodTop - 0.002f},
             {0.098f, kRodTop + 0.01f},
             {0.07f, kRodTop + 0.014f},
             {0, kRodTop + 0.014f}},
            {.segments = kRound, .color = gold});
    Blob(p, At({0, kRodTop + 0.012f, 0}) * Scale({0.058f, 0.04f, 0.058f}), pearl);
    for (int k = 0; k < 10; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / 10;
        Ball(p, {0.08f * std::cos(a), kRodTop + 0.016f, 0.08f * std::sin(a)}, 0.009f, gold, kBead);
    }
}

// A little rocket: fins at the foot, a flame round the needle, a porthole in the glass and a nose cone on top.
void StarRocket(ToolBuild& t) {
    const glm::vec4 red = Candy(0xff4636), white = Candy(0xf7f8fc), silver = Metal(0xc8d1e2);
    const glm::vec4 flame = Candy(0xffa020), core = Candy(0xffe15a);
    t.glass = {0.88f, 0.94f, 1, 0.1f};
    RoundBarrel(t.barrel);
    auto& f = t.fittings;
    Needle(f, 0.245f, Metal(0xd4d9e8));
    f.Lathe({{0.046f, 0.212f}, {0.04f, 0.232f}, {0.03f, 0.258f}, {0.034f, 0.275f}, {0.05f, 0.3f}},
            {.segments = kSmall, .color = silver});
    // Two points at one height make a flat disc, here across the narrow throat of the engine bell.
    f.Lathe({{0.03f, 0.262f}, {0, 0.262f}}, {.segments = kSmall, .color = silver});
    f.Lathe({{0, 0.13f}, {0.012f, 0.155f}, {0.026f, 0.19f}, {0.034f, 0.214f}, {0, 0.216f}},
            {.segments = kSmall, .color = flame});
    f.Lathe({{0, 0.16f}, {0.01f, 0.18f}, {0.02f, 0.213f}, {0, 0.218f}}, {.segments = 12, .color = core});
    for (int k = 0; k < 4; ++k)
        f.Plate({{0.07f, 0.3f}, {0.165f, 0.238f}, {0.178f, 0.3f}, {0.098f, 0.46f}}, 0.016f, red,
                TurnY(45.0f + 90.0f * static_cast<float>(k)));
    Torus(f, 0.336f, 0.098f, 0.012f, red);
    Torus(f, 0.726f, 0.097f, 0.009f, silver);
    // The porthole faces the player, bent round the glass.
    std::vector<glm::vec3> porthole;
    constexpr int kRimPoints = 24;
    constexpr float kRim = 0.034f, kRimY = 0.6f;
    for (int i = 0; i < kRimPoints; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kRimPoints;
        float x = kRim * std::cos(a);
        // Depth follows a cylinder of radius 0.1: the rim lies at z = -0.1 in the middle and at
        // about -0.094 at its sides, where x is 0.034. kRim must stay below 0.1, or the root is
        // taken of a negative number.
        porthole.push_back({x, kRimY + kRim * std::sin(a), -std::sqrt(0.1f * 0.1f - x * x)});
    }
    f.Sweep(porthole, 0.0065f, 6, silver, true);
    Grip(f, 0.122f, {1.25f, 1.0f}, white);
    Torus(f, kBarrelTop, 0.122f, 0.01f, red, 48);

    auto& p = t.piston;
    PistonHead(p, Matte(0x4a4f63));
    RoundRod(p, 0.02f, white);
    Torus(p, kRodTop - 0.004f, 0.068f, 0.011f, silver);
    p.Lathe({{0, kRodTop - 0.012f},
             {0.078f, kRodTop - 0.012f},
             {0.077f, kRodTop + 0.015f},
             {0.066f, kRodTop + 0.052f},
             {0.046f, kRodTop + 0.088f},
             {0.022f, kRodTop + 0.112f},
             {0, kRodTop + 0.12f}},
            {.segments = kRound, .color = red});
    Ball(p, {0, kRodTop + 0.118f, 0}, 0.014f, core, 12);
}

// Turned wood and painted toy colours: stacking rings on the glass, a paddle grip with pegs, a knob to press.
void TimberToy(ToolBuild& t) {
    const glm::vec4 wood = Wood(0xdca468), dark = Wood(0xbd7c44);
    const glm::vec4 red = Matte(0xf0524f), yellow = Matte(0xffc53a), blue = Matte(0x3d8bff), green = Matte(0x4cc27a);
    t.glass = {0.96f, 1, 0.94f, 0.1f};
    RoundBarrel(t.barrel);
    auto& f = t.fittings;
    Needle(f, 0.235f, Metal(0xd4d9e8));
    f.Lathe({{0.014f, 0.2f}, {0.022f, 0.212f}, {0.028f, 0.24f}}, {.segments = kSmall, .color = dark, .capStart = true});
    // The ball spans y = 0.222 to 0.302 and swallows the open upper end of the dark cone at 0.24
    // as well as the open foot of the collar at 0.282.
    Ball(f, {0, 0.262f, 0}, 0.04f, wood);
    f.Lathe({{0.03f, 0.282f}, {0.044f, 0.29f}, {0.05f, 0.3f}}, {.segments = kSmall, .color = wood});
    Torus(f, 0.323f, 0.098f, 0.017f, red);
    Torus(f, 0.352f, 0.097f, 0.012f, yellow);
    Torus(f, 0.714f, 0.098f, 0.015f, blue);
    Grip(f, 0.1f, {2.3f, 1.05f}, wood, 0.038f);
    // The paddle's upper face is 0.0171 above kBarrelTop and the pegs reach down to 0.004 above
    // it, so they sit sunk in the wood instead of balancing on it.
    Ball(f, {-0.19f, kBarrelTop + 0.03f, 0}, 0.026f, green);
    Ball(f, {0.19f, kBarrelTop + 0.03f, 0}, 0.026f, yellow);
    Marks(f, Matte(0xffffff));

    auto& p = t.piston;
    PistonHead(p, Matte(0xd94a3a));
    RoundRod(p, 0.022f, wood);
    Torus(p, 0.2f, 0.024f, 0.01f, green, 24);
    Torus(p, kRodTop - 0.012f, 0.042f, 0.014f, yellow, 32);
    Blob(p, At({0, kRodTop + 0.04f, 0}) * Scale({0.064f, 0.056f, 0.064f}), wood, kRound);
}

// Cut crystal: a six-sided barrel, a faceted ring of points at the grip and a gem to press.
void CrystalGem(ToolBuild& t) {
    const glm::vec4 silver = Metal(0xdde3f0), lilac = Pearl(0xc9b5ff), aqua = Pearl(0xa2efff), pink = Pearl(0xffa6dc);
    t.glass = {0.78f, 0.7f, 1, 0.26f};
    // These two settings have to match the segments and facets of the barrel below, so that the
    // dye has the same six flat sides as the glass around it.
    t.dyeSides = 6;
    t.facetedDye = true;
    // The radii are those of the corners. At 0.112 the flat sides lie only 0.112 * cos(30°) =
    // 0.097 from the axis, which is why this profile is wider than the round barrel's.
    t.barrel.Lathe(
        {{0.052f, kNozzle}, {0.08f, 0.304f}, {0.104f, 0.322f}, {0.112f, 0.34f}, {0.112f, 0.72f}, {0.117f, 0.735f}},
        {.segments = 6, .faceted = true});
    auto& f = t.fittings;
    Needle(f, 0.245f, silver);
    f.Lathe({{0.012f, 0.2f}, {0.032f, 0.232f}, {0.052f, 0.274f}, {0.056f, 0.3f}},
            {.segments = 6, .color = lilac, .capStart = true, .faceted = true});
    f.Lathe({{0.114f, 0.326f}, {0.12f, 0.332f}, {0.12f, 0.344f}, {0.114f, 0.35f}},
            {.segments = 6, .color = aqua, .faceted = true});
    f.Lathe({{0.114f, 0.706f}, {0.12f, 0.712f}, {0.12f, 0.724f}, {0.114f, 0.73f}},
            {.segments = 6, .color = aqua, .faceted = true});
    f.Lathe({{0.11f, kBarrelTop - 0.014f},
             {0.155f, kBarrelTop - 0.006f},
             {0.162f, kBarrelTop + 0.002f},
             {0.152f, kBarrelTop + 0.01f},
             {0.11f, kBarrelTop + 0.016f}},
            {.segments = 6, .color = lilac, .faceted = true});
    const glm::vec4 points[] = {aqua, pink, lilac};
    // Each pass sets a long, steep point and, 30 degrees on, a shorter one leaning almost flat.
    // Colours repeat after three passes, so points opposite each other match.
    for (int k = 0; k < 6; ++k) {
        float a = 60.0f * static_cast<float>(k);
        CrystalPoint(f, a, 0.14f, kBarrelTop, 30, 0.11f, points[k % 3]);
        CrystalPoint(f, a + 30, 0.15f, kBarrelTop, 62, 0.07f, points[(k + 1) % 3]);
    }
    // A cluster at the hub, as if the crystal grew there.
    for (int k = 0; k < 3; ++k)
        CrystalPoint(f, 120.0f * static_cast<float>(k) + 20, 0.05f, 0.285f, 150, 0.06f, points[k]);

    auto& p = t.piston;
    PistonHead(p, Matte(0x6a5a8a));
    RoundRod(p, 0.017f, silver);
    // Starts 0.05 below kRodTop, so the rod's open end is buried inside the gem.
    p.Lathe({{0, kRodTop - 0.05f},
             {0.05f, kRodTop - 0.015f},
             {0.078f, kRodTop + 0.004f},
             {0.078f, kRodTop + 0.014f},
             {0.046f, kRodTop + 0.044f},
             {0, kRodTop + 0.044f}},
            {.segments = 8, .color = pink, .faceted = true});
}

// The first number is the design's id, not its place in the table: Peppermint has id 0 but stands
// at index 1. Code that looks up a design by id has to search or allow for that offset.
const ToolDesign kDesigns[] = {
    {-1, "Classic", Classic},       {0, "Peppermint", Peppermint},  {1, "Frost Bloom", FrostBloom},
    {2, "Royal Gold", RoyalGold},   {3, "Star Rocket", StarRocket}, {4, "Timber Toy", TimberToy},
    {5, "Crystal Gem", CrystalGem},
};

}  // namespace

std::span<const ToolDesign> ToolDesigns() {
    // The span views an array with static storage, so it stays valid for the whole run and the
    // caller owns nothing.
    return kDesigns;
}

}  // namespace tincture
