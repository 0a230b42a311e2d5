#pragma once

namespace engine {
class Object;
}

namespace kivra {

// The consent screens' canvas: the switcher and every screen, all hidden, with the canvas's own texts, which the
// stored consent texts may replace.
engine::Object& BuildGdprCanvas(engine::Object* parent);

}  // namespace kivra
