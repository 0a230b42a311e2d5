/*
 * Builds a root object with the pixel calculator and two child cameras, each handed to a manager
 * beside it. Both cameras take their lens, background and viewpoint from one helper, so a point on
 * the model lands in the same place in both pictures; the reference camera alone has its culling
 * mask narrowed here.
 */
#include "game/ui/accuracy_rig_prefab.h"

#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/ui/kit/theme.h"
#include "game/accuracy/layers.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/accuracy/ref_cam_manager.h"
#include "game/accuracy/ss_cam_manager.h"

namespace tincture {
namespace {

// Frames the model (x within ±0.5, z from -0.44 to 0.56 on the table) from the play view's direction.
void PointAtModel(engine::Object& object) {
    constexpr glm::vec3 kModelCentre{0, 0.15f, 0.06f};
    constexpr glm::vec3 kFrom{0, 12.57f, -5.63f};
    object.GetTransform().SetPosition(kFrom);
    // The position comes first, since the look direction depends on where the object stands.
    object.GetTransform().LookAt(kModelCentre);
}

engine::Camera& PictureCamera(engine::Object& object) {
    auto& camera = object.AddComponent<engine::Camera>();
    // The eye is about 13.7 units from the aimed point, where 5.4 degrees span about 1.29 units,
    // so the model's width of 1 fits with a margin.
    camera.fieldOfView = 5.4f;
    camera.nearPlane = 5;
    camera.farPlane = 30;
    camera.backgroundColor = engine::ui::CurrentTheme().inset;
    camera.depth = -10;
    PointAtModel(object);
    return camera;
}

}  // namespace

engine::Object& BuildAccuracyRig(engine::Object* parent) {
    engine::Object& root = engine::Object::Create("AccuracyRig", parent);
    root.AddComponent<PixelCalculatorWithJob>();

    engine::Object& reference = engine::Object::Create("RefCamera", &root);
    auto& refCamera = PictureCamera(reference);
    refCamera.cullingMask = Layers::Mask(Layers::Ref);
    refCamera.SetEnabled(false);
    reference.AddComponent<RefCamManager>().Cam = &refCamera;

    engine::Object& photo = engine::Object::Create("PhotoCamera", &root);
    auto& photoCamera = PictureCamera(photo);
    photoCamera.SetEnabled(false);
    auto& shots = photo.AddComponent<SSCamManager>();
    shots._cam = &photoCamera;
    return root;
}

}  // namespace tincture
