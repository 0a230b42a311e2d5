#pragma once

#include <memory>

#include "engine/core/object.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh with a material at its object's place, in its object's layer.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    std::shared_ptr<Mesh> mesh;
    bool castsShadows = true;

    // The material as shared with other renderers; setting it drops this renderer's own copy.
    const std::shared_ptr<Material>& SharedMaterial() const { return _shared; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared one on first use, for values that only it changes.
    Material& OwnMaterial();
    // What it draws with: its own copy if it has one, else the shared material.
    const Material* DrawnMaterial() const { return _own ? _own.get() : _shared.get(); }

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    std::shared_ptr<Material> _shared, _own;
};

}  // namespace engine
