#include "sdk/config/game_config_keys.h"

namespace kivra {
namespace {

constexpr ConfigDefault kDefaults[] = {
#define KIVRA_DEFAULT(name, key, def, ...) {key, def},
    KIVRA_PLAIN_KEYS(KIVRA_DEFAULT) KIVRA_OVERRIDDEN_KEYS(KIVRA_DEFAULT)
#undef KIVRA_DEFAULT
#define KIVRA_LITERAL_DEFAULT(key, def) {key, def},
        KIVRA_LITERAL_KEYS(KIVRA_LITERAL_DEFAULT)
#undef KIVRA_LITERAL_DEFAULT
};

}  // namespace

std::span<const ConfigDefault> GameConfigDefaults() {
    return kDefaults;
}

}  // namespace kivra
