#include "platform/debug_console/debug_option.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace platform {

std::string DebugOption::Text() const {
    if (!read) return {};
    const double value = read();
    switch (kind) {
        case DebugOptionKind::Bool: return value != 0 ? "true" : "false";
        case DebugOptionKind::Int: return fmt::format("{}", static_cast<long long>(std::llround(value)));
        case DebugOptionKind::Float: return fmt::format("{:g}", static_cast<float>(value));
        case DebugOptionKind::Action: return {};
    }
    return {};
}

bool DebugOption::Set(double value) const {
    if (kind == DebugOptionKind::Action || !write || !std::isfinite(value)) return false;
    if (kind == DebugOptionKind::Bool) value = value != 0 ? 1 : 0;
    if (kind == DebugOptionKind::Int) value = std::clamp(std::round(value), -2147483648.0, 2147483647.0);
    if (min) value = std::max(value, *min);
    if (max) value = std::min(value, *max);
    write(value);
    return true;
}

double DebugOption::Step() const {
    if (kind != DebugOptionKind::Float) return 1;
    // A tenth of the value's size, so that 220 moves by 10 and 0.05 by 0.01.
    const double size = read ? std::abs(read()) : 0;
    if (size < 0.1) return 0.01;
    return std::pow(10.0, std::floor(std::log10(size)) - 1);
}

const DebugOption* DebugOptionContainer::Find(std::string_view name) const {
    for (const auto& option : Options)
        if (option.name == name) return &option;
    return nullptr;
}

std::vector<std::string> DebugOptionContainer::Categories() const {
    std::vector<std::string> categories;
    for (const auto& option : Options)
        if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
            categories.push_back(option.category);
    return categories;
}

std::optional<double> ParseDebugEntry(DebugOptionKind kind, std::string_view text) {
    if (kind == DebugOptionKind::Bool) {
        if (text == "true" || text == "1") return 1.0;
        if (text == "false" || text == "0") return 0.0;
        return std::nullopt;
    }
    if (kind == DebugOptionKind::Action || text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace platform
