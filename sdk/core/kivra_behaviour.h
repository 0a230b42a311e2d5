#pragma once

#include "engine/core/object.h"

namespace kivra {

// The common base of the SDK's components.
class KivraBehaviour : public engine::Component {};

}  // namespace kivra
