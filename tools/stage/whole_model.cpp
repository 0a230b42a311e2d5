/*
 * Lays one square over all pieces of a model and rewrites their texture coordinates to it, first
 * measuring every mesh and then remapping each.
 */
#include "tools/stage/whole_model.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/physics/aabb.h"
#include "engine/physics/soft_body.h"

namespace tincture::stage {
namespace {

constexpr float kMargin = 0.02f;
constexpr int kParticlesPerPiece = 100;

}  // namespace

void MapOverWholeModel(engine::Object& solver) {
    // Taken from raw mesh positions without the pieces' transforms, so the meshes must share one
    // space.
    engine::Aabb bounds;
    for (int i = 0; i < solver.ChildCount(); ++i)
        if (auto* body = solver.Child(i)->GetComponent<engine::SoftBody>(); body && body->Mesh())
            for (glm::vec3 p : body->Mesh()->positions) bounds.Encapsulate(p);
    if (bounds.Empty()) return;
    // A model 1 wide and 0.6 deep gets a side of 1.04, and its leftmost vertex u = 0.02 / 1.04,
    // about 0.019.
    const float side = std::max(bounds.Size().x, bounds.Size().z) + 2 * kMargin;
    const glm::vec2 corner = glm::vec2(bounds.Center().x, bounds.Center().z) - side / 2;
    for (int i = 0; i < solver.ChildCount(); ++i) {
        engine::Object& piece = *solver.Child(i);
        auto* body = piece.GetComponent<engine::SoftBody>();
        if (!body || !body->Mesh()) continue;
        // Works on a copy, so the body's current mesh stays unchanged until SetMesh.
        auto mesh = std::make_shared<engine::TriangleMesh>(*body->Mesh());
        for (std::size_t v = 0; v < mesh->positions.size(); ++v)
            mesh->uvs[v] = (glm::vec2(mesh->positions[v].x, mesh->positions[v].z) - corner) / side;
        body->SetMesh(mesh, engine::BlueprintOptions{.particles = kParticlesPerPiece});
        if (auto* renderer = piece.GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh)
            renderer->mesh->SetUvs(mesh->uvs);
    }
}

}  // namespace tincture::stage
