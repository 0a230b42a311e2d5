/*
 * Finds and reads asset files, and holds the tables of loaders and of loaded assets. Both tables
 * are built on first use, so a loader can be registered during static initialisation.
 */
#include "engine/core/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/application.h"

namespace engine {

std::map<std::type_index, Resources::AnyLoader>& Resources::Loaders() {
    static std::map<std::type_index, AnyLoader> loaders;
    return loaders;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Resources::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

std::filesystem::path Resources::File(std::string_view relative) {
    return Application::AssetsPath() / relative;
}

bool Resources::Exists(std::string_view relative) {
    // With an error code, a missing or unreadable path gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(File(relative), error);
}

std::optional<std::string> Resources::ReadText(std::string_view relative) {
    return ReadFile(File(relative));
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on "text" only, so the result is an empty string, not
    // nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace engine
