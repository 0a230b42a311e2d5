#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace tincture {

// The JSON text of a data asset: the file "<path>.json" of the assets folder.
inline std::optional<nlohmann::json> ReadDataAsset(std::string_view path) {
    auto file = std::string(path) + ".json";
    auto text = engine::Resources::ReadText(file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        engine::LogError("The data asset {} is not valid JSON: {}", file, e.what());
        return std::nullopt;
    }
}

// The data asset T at path, loaded on first use and cached by the resources for the run (and loaded
// again after it was unloaded). T::FromAsset makes it from its JSON. A missing or unreadable asset is
// reported and replaced by a default T, made once.
template <class T>
T& LoadDataAsset(std::string_view path) {
    static const bool registered = [] {
        engine::Resources::RegisterLoader<T>([](std::string_view at) -> std::shared_ptr<T> {
            auto json = ReadDataAsset(at);
            if (!json) return nullptr;
            try {
                return std::make_shared<T>(T::FromAsset(*json));
            } catch (const std::exception& e) {
                engine::LogError("The data asset {} cannot be read: {}", at, e.what());
                return nullptr;
            }
        });
        return true;
    }();
    (void)registered;
    if (auto asset = engine::Resources::Load<T>(path)) return *asset;
    static std::shared_ptr<T> fallback;
    if (!fallback) {
        engine::LogError("The data asset {} is missing; its defaults are used", path);
        fallback = std::make_shared<T>();
    }
    return *fallback;
}

}  // namespace tincture
