#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/level/level_file.h"

namespace engine {
class Material;
class Object;
class Texture;
}  // namespace engine

namespace tincture {

// A level file made ready for the GPU once per run: its pieces' masks and marks as textures, its colours as
// materials. Building a level object from it costs only the objects and the soft bodies.
struct LevelAsset {
    Level level;
    std::vector<std::shared_ptr<engine::Texture>> masks;       // per piece, the dye solver's boundary
    std::vector<std::shared_ptr<engine::Texture>> details;     // per piece; none where it has no marks
    std::vector<std::shared_ptr<engine::Material>> materials;  // per piece, its target colour
};

inline constexpr std::string_view kLevelPrefabFormat = "Levels/Level{}";
// The scene's object that carries the shared dye solver, which the tools find when they are made.
inline constexpr std::string_view kSharedFluidName = "FluidSimulation";
// Where the unpainted jelly sits: a milky white that reads clearly against the table.
inline constexpr float kJellyWhite = 0.95f;

// The level of that id (the fallback level when its file is broken), loaded once and kept while it is among the
// last kKeptLevelAssets loaded; nullptr when there is no file for it at all.
inline constexpr std::size_t kKeptLevelAssets = 4;
std::shared_ptr<const LevelAsset> LoadLevelAsset(int id);
// Makes a level ready for the GPU.
std::shared_ptr<LevelAsset> MakeLevelAsset(Level level);
// Forgets what was loaded, for tests.
void ForgetLevelAssets();

// The level's object: a LevelPrefabController root with the soft-body solver at y = 3.31 and one child per
// piece, and the attachment points at y = 0. The shared dye solver belongs to the scene (kSharedFluidName).
engine::Object& BuildLevelObject(const LevelAsset& asset, engine::Object* parent);

// Registers "Levels/Level{id}" for every level file in the folder.
void RegisterLevelPrefabs(const std::filesystem::path& levelsFolder);

// The display material of the level's pieces: the jelly with the dye and the marks over it.
std::shared_ptr<engine::Material> MakePieceDisplayMaterial();

}  // namespace tincture
