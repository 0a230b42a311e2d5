/*
 * Takes two photographs of the finished pieces and loads stored ones back as sprites.
 * TakePieceShot draws the first at once into RefTexture and starts ShootGallery, which draws the
 * second a frame later into GalleryTexture, reads it back after a delay and saves it if asked.
 * IsMakingPieceShot stays true from the first shot until that routine finishes or the object is
 * disabled. Awake has to run before any shot, since it makes the renderer and both targets.
 */
#include "game/accuracy/ss_cam_manager.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/ui/image.h"
#include "game/accuracy/camera_shot.h"
#include "game/accuracy/layers.h"
#include "game/level/level_manager.h"

namespace tincture {
namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;

}  // namespace

bool IsWholeJpeg(const std::string& bytes) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const std::size_t n = bytes.size();
    // The length test must come first: on an empty string n - 2 would wrap round to a huge index.
    // The shortest input that passes is FF D8 FF D9.
    return n >= 4 && at(0) == kMarker && at(1) == kStartOfImage && at(n - 2) == kMarker && at(n - 1) == kEndOfImage;
}

SSCamManager::~SSCamManager() = default;

std::filesystem::path SSCamManager::PhotographPath(int levelIndex) {
    // Without a data folder the name alone would land in whatever folder the process runs in.
    const auto& folder = engine::Application::DataPath();
    // An empty path means there is nowhere to keep photographs; saving and loading both test for
    // it.
    if (folder.empty()) return {};
    return folder / fmt::format("Level{}.jpg", levelIndex);
}

void SSCamManager::OnDisable() {
    // A photograph cut short by its object going away must not keep the level's end waiting.
    _isMakingPieceShot = false;
}

void SSCamManager::Awake() {
    _renderer = std::make_unique<engine::Renderer>();
    if (auto* cam = _cam.TryGet()) cam->SetEnabled(false);
    RefTexture = MakePictureTarget(kPictureSize);
    GalleryTexture = MakePictureTarget(kPictureSize);
}

void SSCamManager::TakePieceShot(bool saveShot) {
    auto* cam = _cam.TryGet();
    if (!cam) {
        engine::LogError("SSCamManager.TakePieceShot: there is no photograph camera");
        return;
    }
    cam->target = RefTexture;
    cam->cullingMask = Layers::Mask(Layers::Piece) | Layers::Mask(Layers::Floor);
    RenderOnce(*cam, *_renderer);
    _isMakingPieceShot = true;
    auto* manager = LevelManager::Instance();
    // Read now and handed to the routine, so that a level selected during its waits cannot change
    // the name of the file.
    const int levelIndex = manager ? manager->SelectedLevelIndex : -1;
    // An older run still waiting would otherwise draw into the same target and lower the flag
    // while this one is at work.
    StopRoutine(_routine);
    _routine = StartRoutine(*this, ShootGallery(saveShot, levelIndex));
}

engine::Routine SSCamManager::ShootGallery(bool saveShot, int levelIndex) {
    // A frame after the first photograph: the two together would make the level's last frame twice as long, and
    // the finished pieces no longer change.
    co_await engine::NextFrame();
    // The camera is looked up anew after each wait, as it may have been destroyed meanwhile.
    if (auto* cam = _cam.TryGet()) {
        cam->target = GalleryTexture;
        cam->cullingMask = Layers::Mask(Layers::Piece);
        RenderOnce(*cam, *_renderer);
    }
    co_await engine::Seconds(kReadBackDelay);

    engine::Image picture = engine::ReadImage(GalleryTexture.get());
    // Stored without alpha: the gallery shows it on a card.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    const auto path = PhotographPath(levelIndex);
    if (saveShot && path.empty()) engine::LogError("SSCamManager: there is no data folder; the photograph is not kept");
    if (saveShot && !path.empty()) {
        // A failed save is logged and goes no further, so the routine still reaches the line that
        // lowers _isMakingPieceShot and nobody waits on it for ever.
        try {
            engine::SaveJpeg(picture, path);
        } catch (const std::exception& e) {
            engine::LogException(e, "SSCamManager.TakePieceShot");
        }
    }
    if (auto* cam = _cam.TryGet()) cam->SetEnabled(false);
    _isMakingPieceShot = false;
}

std::shared_ptr<engine::ui::Sprite> SSCamManager::LoadLevelImage(int levelIndex) {
    const auto path = PhotographPath(levelIndex);
    std::error_code error;
    // With the error code exists does not throw; a path that cannot be examined gives false and
    // counts as missing.
    if (path.empty() || !std::filesystem::exists(path, error)) return nullptr;
    auto bytes = engine::ReadFile(path);
    if (!bytes || !IsWholeJpeg(*bytes)) {
        engine::LogWarning("SSCamManager.LoadLevelImage: {} is damaged; shown as missing", path.filename().string());
        return nullptr;
    }
    // IsWholeJpeg looks only at the two ends of the file, so damage in the middle shows up here,
    // in the decoder. The caller gets the same null as for a missing photograph.
    try {
        auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        engine::Image image = engine::DecodeImage({data, bytes->size()});
        return engine::ui::Sprite::FromTexture(engine::Texture::FromImage(image));
    } catch (const std::exception& e) {
        engine::LogWarning("SSCamManager.LoadLevelImage: {} does not read: {}", path.filename().string(), e.what());
        return nullptr;
    }
}

}  // namespace tincture
