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
    const unsigned version = body->DeformedVersion();
    if (version == _version) return;
    _version = version;
    renderer->mesh->SetPositions(body->DeformedPositions());
    renderer->mesh->SetNormals(body->DeformedNormals());
}

}  // namespace tincture
