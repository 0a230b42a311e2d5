/*
 * Registers a renderer for scene drawing while it is enabled, and clones the shared material only
 * when a copy of its own is asked for.
 */
#include "engine/gfx/mesh_renderer.h"

#include <stdexcept>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/scene_drawing.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)), _shared(std::move(material)) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _shared = std::move(material);
    // DrawnMaterial prefers the own copy, so one left over would hide the new material.
    _own.reset();
}

Material& MeshRenderer::OwnMaterial() {
    if (!_own) {
        if (!_shared) throw std::logic_error("A mesh renderer without a material has nothing to copy");
        _own = _shared->Clone();
    }
    return *_own;
}

void MeshRenderer::OnEnable() {
    SceneDrawing::Add(SceneDrawing::renderers, this);
}
void MeshRenderer::OnDisable() {
    SceneDrawing::Remove(SceneDrawing::renderers, this);
}
MeshRenderer::~MeshRenderer() {
    SceneDrawing::Remove(SceneDrawing::renderers, this);
}

}  // namespace engine
