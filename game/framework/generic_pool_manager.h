#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

// A pool of copies of a prepared object: those ready for use and those in use.
template <class T>
class GenericPoolManager {
public:
    GenericPoolManager(std::string prefab, engine::Object* parent, int amount = kDefaultAmount)
        : _amount(amount), _prefab(std::move(prefab)), _parent(parent) {}

    // Items ready for use.
    int Capacity() const { return static_cast<int>(_available.size()); }

    static constexpr int kDefaultAmount = 10;

private:
    int _amount;
    std::string _prefab;  // resource path of the prepared object
    engine::Ref<engine::Object> _parent;
    std::deque<engine::Ref<T>> _available;
    std::vector<engine::Ref<T>> _inUse;
};

}  // namespace tincture
