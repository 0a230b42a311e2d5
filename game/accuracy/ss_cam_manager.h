#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Camera;
class RenderTarget;
namespace ui {
class Sprite;
}
}  // namespace engine

namespace tincture {

// Photographs the finished pieces: with the floor for the accuracy screen, without it for the gallery.
class SSCamManager : public SceneSingleton<SSCamManager> {
public:
    engine::Camera* _cam = nullptr;
    std::shared_ptr<engine::RenderTarget> GalleryTexture;
    std::shared_ptr<engine::RenderTarget> RefTexture;

    static constexpr int kPictureSize = 256;
    static constexpr float kReadBackDelay = 0.1f;

    // Where the gallery photographs are kept; set by the game's start-up (the persistent data folder).
    static inline std::filesystem::path PersistentDataPath;
    static std::filesystem::path PhotographPath(int levelIndex);

    bool IsMakingPieceShot() const { return _isMakingPieceShot; }
    void TakePieceShot(bool saveShot);
    // The photograph of that level as a sprite, or none when it was never taken or cannot be read.
    static std::shared_ptr<engine::ui::Sprite> LoadLevelImage(int levelIndex);

    void Awake() override;

private:
    engine::Routine ShootGallery(bool saveShot);

    bool _isMakingPieceShot = false;
    engine::RoutineHandle _routine;
};

// Writes the bytes under a temporary name and renames it over the path, so that a reader sees the old
// photograph or the new one, never half of one. False (with an error line) when it could not.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tincture
