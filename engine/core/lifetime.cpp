#include "engine/core/lifetime.h"

#include <vector>

namespace engine {
namespace {

// Slot 0 is never handed out, so a default token is never alive.
struct HandleTable {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> free;
};

// Never destroyed: entities held by other statics end during the program's exit, and a static made before the
// first entity (the debug console, the scene registry) is destroyed after any table made later would be.
HandleTable& Table() {
    static auto* table = new HandleTable;
    return *table;
}

}  // namespace

bool LifeToken::Alive() const {
    const auto& table = Table();
    return index != 0 && index < table.generations.size() && table.generations[index] == generation;
}

Entity::Entity() {
    auto& table = Table();
    if (table.free.empty()) {
        table.generations.push_back(1);
        _token = {static_cast<std::uint32_t>(table.generations.size() - 1), 1};
    } else {
        _token.index = table.free.back();
        table.free.pop_back();
        _token.generation = table.generations[_token.index];
    }
}

Entity::~Entity() {
    ReleaseToken();
}

void Entity::ReleaseToken() {
    if (!_token.Alive()) return;
    auto& table = Table();
    ++table.generations[_token.index];
    table.free.push_back(_token.index);
}

}  // namespace engine
