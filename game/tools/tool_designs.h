#pragma once

#include <span>
#include <string_view>

#include <glm/vec4.hpp>

#include "game/tools/tool_meshes.h"

namespace tincture {

// What a model's builder makes, in the syringe's model units (see tool_shapes): the barrel, drawn in glass;
// the fittings (needle, hub, grip and trim), drawn in the finishes their vertex colours name; the piston, its
// head's face at its origin; and the dye column's number of sides, for a barrel that is not round.
struct ToolBuild {
    MeshBuilder barrel;
    MeshBuilder fittings;
    MeshBuilder piston;
    glm::vec4 glass{0.9f, 0.94f, 1, 0.1f};
    int dyeSides = 32;
    bool facetedDye = false;
};

// One tool model: its id, the name the player sees, and the builder of its parts.
struct ToolDesign {
    int id;
    std::string_view name;
    void (*build)(ToolBuild&);
};

// The default model first, then the models in their unlock order.
std::span<const ToolDesign> ToolDesigns();

}  // namespace tincture
