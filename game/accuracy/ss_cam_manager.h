#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Camera;
class RenderTarget;
class Renderer;
namespace ui {
class Sprite;
}
}  // namespace engine

namespace tincture {

// Photographs the finished pieces: with the floor for the accuracy screen, without it for the gallery.
class SSCamManager : public SceneSingleton<SSCamManager> {
public:
    engine::Ref<engine::Camera> _cam;
    std::shared_ptr<engine::RenderTarget> GalleryTexture;
    std::shared_ptr<engine::RenderTarget> RefTexture;

    static constexpr int kPictureSize = 256;
    static constexpr float kReadBackDelay = 0.1f;

    // The gallery photograph of a level, in the app's data folder; empty while there is none.
    static std::filesystem::path PhotographPath(int levelIndex);

    bool IsMakingPieceShot() const { return _isMakingPieceShot; }
    void TakePieceShot(bool saveShot);
    // The photograph of that level as a sprite; none when it was never taken or does not read as a whole
    // picture.
    static std::shared_ptr<engine::ui::Sprite> LoadLevelImage(int levelIndex);

    void Awake() override;
    void OnDisable() override;
    ~SSCamManager() override;

private:
    engine::Routine ShootGallery(bool saveShot, int levelIndex);

    bool _isMakingPieceShot = false;
    engine::RoutineHandle _routine;
    std::unique_ptr<engine::Renderer> _renderer;
};

// A JPEG file's bytes are whole: they start with the image's first marker and end with its last. A
// photograph cut short by a crash fails this.
bool IsWholeJpeg(const std::string& bytes);

}  // namespace tincture
