#include "game/level/piece_skin.h"

#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/physics/soft_body.h"

namespace tincture {

void PieceSkin::LateUpdate() {
    Refresh();
}

void PieceSkin::Refresh() {
    auto* body = GetComponent<engine::SoftBody>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!body || !renderer || !renderer->mesh || !body->Mesh()) return;
    // The body's particles are in the world, so its vertices in the piece's space move with the transform too.
    const unsigned transform = GetTransform().Version();
    if (body->DeformedVersion() == _version && transform == _transformVersion) return;
    const auto& positions = body->DeformedPositions();
    const auto& normals = body->DeformedNormals();
    _version = body->DeformedVersion();
    _transformVersion = transform;
    renderer->mesh->SetPositions(positions);
    renderer->mesh->SetNormals(normals);
}

}  // namespace tincture
