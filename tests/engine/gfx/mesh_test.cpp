/*
 * Builds small meshes by hand and checks their normals, bounds, drawn pixels and GPU memory. The
 * normals test works on the mesh's own data, while the drawing test renders into a 4 by 4 target
 * and reads it back. Both start from Quad(), whose clockwise winding seen from above gives normals
 * along +y.
 */
#include "engine/gfx/mesh.h"

#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/shader.h"
#include "gfx_test.h"

namespace engine {
namespace {

using MeshTest = test::GfxTest;

// A unit quad on the table, seen from above: x right, z away.
std::shared_ptr<Mesh> Quad(MeshUsage usage = MeshUsage::Static) {
    auto mesh = Mesh::Create(usage);
    mesh->SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    mesh->SetIndices(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST_F(MeshTest, NormalsOfClockwiseTrianglesFaceTheirViewer) {
    auto mesh = Quad();
    mesh->RecalculateNormals();
    for (auto n : mesh->Normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));

    // A tent: the ridge leans toward the side with more of its triangles, symmetrically at its two ends.
    mesh->SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}, {2, 0, 1}, {2, 0, 0}});
    mesh->SetIndices(std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5});
    mesh->RecalculateNormals();
    EXPECT_LT(mesh->Normals()[2].x, 0.0f);
    EXPECT_NEAR(mesh->Normals()[2].x, -mesh->Normals()[3].x, 1e-6f);
    EXPECT_GT(mesh->Normals()[2].y, 0.9f);
    EXPECT_LT(mesh->Normals()[0].x, -0.5f);
    EXPECT_GT(mesh->Normals()[5].x, 0.5f);
    EXPECT_EQ(mesh->GetBounds().min, glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh->GetBounds().max, glm::vec3(2, 1, 1));
}

TEST_F(MeshTest, DynamicPositionsMoveTheDrawnShapeWithoutGrowingMemory) {
    auto shader = Shader::FromSource("topdown.glsl", R"(
#vertex
in vec3 aPosition;
in vec4 aColor;
VARYING vec4 vColor;
void main() { vColor = aColor; gl_Position = vec4(aPosition.x * 2.0 - 1.0, aPosition.z * 2.0 - 1.0, 0.0, 1.0); }
#fragment
VARYING vec4 vColor;
out vec4 color;
void main() { color = vColor; }
)");
    auto material = Material::Create(shader, {.depthTest = false});
    auto mesh = Quad(MeshUsage::Dynamic);
    auto target = RenderTarget::Create({4, 4});
    auto draw = [&] {
        Clear(target.get(), {0, 0, 0, 1});
        BindRenderTarget(target.get());
        material->Apply();
        mesh->Draw();
        return ReadPixels(*target);
    };
    auto full = draw();
    EXPECT_EQ(full[0], 255);  // colours default to white
    EXPECT_EQ(full[(3 * 4 + 3) * 4], 255);

    // Taken after the first draw, so the quad's own buffers are already counted.
    int64_t memory = Stats().gpuBytes;
    // The shader maps x from 0..1 to -1..1, so x = 0.5 is the middle and two of the four columns
    // are covered.
    std::vector<glm::vec3> half{{0, 0, 0}, {0, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 0}};
    mesh->SetPositions(half);
    mesh->SetColors(std::vector<glm::vec4>(4, glm::vec4(0, 1, 0, 1)));
    auto left = draw();
    EXPECT_EQ(left[1], 255);
    EXPECT_EQ(left[3 * 4], 0);
    EXPECT_EQ(mesh->GetBounds().max.x, 0.5f);
    mesh->SetPositions(half);
    draw();
    // Just the new colours add memory: 4 vertices of 4 floats, 64 bytes. Sending the positions
    // again, twice, adds none.
    EXPECT_EQ(Stats().gpuBytes, memory + 4 * 4 * int64_t(sizeof(float)));
}

}  // namespace
}  // namespace engine
