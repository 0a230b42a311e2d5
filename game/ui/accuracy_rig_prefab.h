#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace tincture {

// The accuracy rig: the pixel compare, the reference camera and the photograph camera. RegisterScreenPrefabs
// registers it under this path.
inline constexpr std::string_view kAccuracyRigPrefab = "Prefabs/AccuracyRig";

engine::Object& BuildAccuracyRig(engine::Object* parent);

}  // namespace tincture
