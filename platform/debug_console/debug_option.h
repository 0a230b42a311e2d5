#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace platform {

enum class DebugOptionKind { Action, Bool, Int, Float };

// One entry of the console: an action, or a value read and written at the moment the panel needs it. Bools, ints
// and floats all pass through a double. A value may declare a range, which the console keeps every entry within.
struct DebugOption {
    std::string name;
    std::string category;
    DebugOptionKind kind = DebugOptionKind::Action;
    std::function<void()> invoke;
    std::function<double()> read;
    std::function<void(double)> write;
    std::optional<double> min;
    std::optional<double> max;

    // The value as the panel shows it: "true"/"false", a whole number, or a float with what digits it needs.
    std::string Text() const;
    // Stores a value brought into range (ints rounded, bools 0 or 1); false for an action.
    bool Set(double value) const;
    // How far one press of "-" or "+" moves the value.
    double Step() const;
};

// A set of options that the game hands to the console, in the order it declares them.
class DebugOptionContainer : public engine::Entity {
public:
    std::vector<DebugOption> Options;
    // The console's change notification: raised with an option's name when its value changed elsewhere.
    engine::Event<const std::string&> PropertyChanged;

    const DebugOption* Find(std::string_view name) const;
    // The categories in order of their first option.
    std::vector<std::string> Categories() const;
};

// Parses a typed entry for an option of that kind; nothing when it is not a number (or not "true"/"false").
std::optional<double> ParseDebugEntry(DebugOptionKind kind, std::string_view text);

}  // namespace platform
