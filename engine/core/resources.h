#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Assets by resource path ("Data/GameConfig", "Levels/Level22"). A type registers how it is made from a
// path; a loaded asset is cached for the run. Files live under the assets folder.
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path)>;

    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        Loaders()[typeid(T)] = [loader = std::move(loader)](std::string_view path) -> std::shared_ptr<void> {
            return loader(path);
        };
    }

    // The cached asset, or a newly loaded one; nullptr when there is no such asset.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        auto loader = Loaders().find(typeid(T));
        if (loader == Loaders().end()) return nullptr;
        auto asset = loader->second(path);
        if (asset) cache.emplace(std::move(key), asset);
        return std::static_pointer_cast<T>(asset);
    }

    template <class T>
    static void Unload(std::string_view path) {
        Cache().erase(std::make_pair(std::type_index(typeid(T)), std::string(path)));
    }
    static void UnloadAll() { Cache().clear(); }

    // A file of the assets folder by its path below it.
    static std::filesystem::path File(std::string_view relative);
    static bool Exists(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative);

private:
    using AnyLoader = std::function<std::shared_ptr<void>(std::string_view)>;
    static std::map<std::type_index, AnyLoader>& Loaders();
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache();
};

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
