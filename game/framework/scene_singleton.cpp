/*
 * Demangles a type's name through the C++ ABI; the malloc'ed result is copied before it is freed,
 * and failure yields the raw name.
 */
#include "game/framework/scene_singleton.h"

#include <cstdlib>

#include <cxxabi.h>

namespace tincture {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : type.name();
    std::free(plain);
    return name;
}

}  // namespace tincture
