#pragma once

namespace engine {
class Object;
}

namespace tincture::stage {

// Maps every piece under the solver object over the square around the whole model, rather than its own, so
// that one dye field spans the model: u along +x, v along +z, as a piece's own square is.
void MapOverWholeModel(engine::Object& solver);

}  // namespace tincture::stage
