/*
 * Implements small helpers for vectors, colours, scene objects, layout offsets and random seeds.
 * They work on the arguments they are given; the one state this code itself keeps between calls is
 * a random generator per thread. Both colour overloads end in Brighten, which works on the 0-255
 * scale, while the colours returned are back on 0-1.
 */
#include "game/framework/utility.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include <glm/gtc/constants.hpp>

#include "engine/core/object.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/extensions.h"

namespace tincture {
namespace {

constexpr float kChannelScale = 255;
constexpr float kDegreesToRadians = glm::pi<float>() / 180;
constexpr std::uint32_t kSeedFactor = 31;

// Moves the channel by a share of its distance to 255, or to 0 when factor is negative: 100
// becomes 177.5 with 0.5 and 50 with -0.5. Results stay within 0-255 only while factor lies
// between -1 and 1.
float Brighten(float channel, float factor) {
    return factor < 0 ? channel * (1 + factor) : channel + (kChannelScale - channel) * factor;
}

}  // namespace

glm::vec2 Utility::Rotate(glm::vec2 v, float degrees) {
    float radians = degrees * kDegreesToRadians;
    float sin = std::sin(radians), cos = std::cos(radians);
    return {cos * v.x - sin * v.y, sin * v.x + cos * v.y};
}

// With step 5, 7.5 gives 1.5 steps, rounded to 2, so 10; 12.5 gives 2.5 steps, also rounded to 2,
// so 10 again. step must not be zero.
float Utility::RoundToN(float value, float step) {
    return static_cast<float>(RoundHalfToEven(value / step)) * step;
}

std::shared_ptr<engine::Texture> Utility::toTexture2D(engine::RenderTarget& target) {
    auto texture = engine::Texture::Create(target.Size(), {.format = engine::TextureFormat::RGBA8, .mipmaps = false});
    engine::BindRenderTarget(&target);
    texture->Upload(engine::ReadPixels(target));
    return texture;
}

void Utility::SafeDestroy(engine::Component* component) {
    if (component) engine::Object::DestroyImmediate(component->GetObject());
}

void Utility::ScaleAround(engine::Transform& target, glm::vec3 pivot, glm::vec3 newScale) {
    // Has to be read before the new scale is set, or it would always be 1. The old x scale must
    // not be zero. With pivot 2, position 6 and a scale going from 1 to 0.5, the position becomes
    // 2 + 4 * 0.5 = 4. pivot is in the same space as LocalPosition, the parent's.
    float ratio = newScale.x / target.LocalScale().x;
    target.SetLocalScale(newScale);
    target.SetLocalPosition(pivot + (target.LocalPosition() - pivot) * ratio);
}

glm::vec4 Utility::ChangeColorBrightness(glm::vec4 color, float factor) {
    glm::vec3 rgb = glm::vec3(color) * kChannelScale;
    return {Brighten(rgb.r, factor) / kChannelScale, Brighten(rgb.g, factor) / kChannelScale,
            Brighten(rgb.b, factor) / kChannelScale, 1};
}

glm::vec4 Utility::ChangeColorBrightness(glm::u8vec4 color, float factor) {
    return ChangeColorBrightness(glm::vec4(color) / kChannelScale, factor);
}

// Computed unsigned because signed overflow is undefined in C++. Ticks 2 and thread 5 give 2 * 31
// + 5 = 67.
std::int32_t Utility::ThreadSafeRandom::SeedFor(std::int32_t tickCount, std::int32_t threadId) {
    // Wraps like the 32-bit arithmetic it stands for.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tickCount) * kSeedFactor +
                                     static_cast<std::uint32_t>(threadId));
}

Utility::ThreadSafeRandom& Utility::ThreadSafeRandom::ThisThreadsRandom() {
    // The initializer runs once per thread, so no lock is needed; the thread's hash keeps threads
    // that start in the same millisecond from sharing a seed by the clock alone.
    thread_local ThreadSafeRandom random = [] {
        auto ticks =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
        return ThreadSafeRandom(SeedFor(static_cast<std::int32_t>(ticks), static_cast<std::int32_t>(thread)));
    }();
    return random;
}

}  // namespace tincture

namespace tincture {

void Utility::SetLeft(engine::ui::RectTransform& rt, float v) {
    rt.SetOffsets({v, rt.OffsetMin().y}, rt.OffsetMax());
}

// The upper-right offset grows outward, so the inset is negated: 20 stores -20. The other
// components are passed back unchanged, since SetOffsets takes both corners at once.
void Utility::SetRight(engine::ui::RectTransform& rt, float v) {
    rt.SetOffsets(rt.OffsetMin(), {-v, rt.OffsetMax().y});
}

void Utility::SetTop(engine::ui::RectTransform& rt, float v) {
    rt.SetOffsets(rt.OffsetMin(), {rt.OffsetMax().x, -v});
}

void Utility::SetBottom(engine::ui::RectTransform& rt, float v) {
    rt.SetOffsets({rt.OffsetMin().x, v}, rt.OffsetMax());
}

// Switches the graphics, not their objects, and keeps no note of which were enabled before.
void Utility::DisableElements(engine::ui::RectTransform& rt) {
    for (auto* graphic : rt.GetObject().GetComponentsInChildren<engine::ui::Graphic>(/*includeInactive=*/true))
        graphic->SetEnabled(false);
}

}  // namespace tincture
