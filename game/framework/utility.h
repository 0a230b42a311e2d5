#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/framework/random.h"

namespace engine {
class Component;
class RenderTarget;
class Texture;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace tincture {

struct Utility {
    static glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    static glm::vec2 SetX(glm::vec2 v, float x) { return {x, v.y}; }
    static glm::vec2 SetY(glm::vec2 v, float y) { return {v.x, y}; }

    // About the z axis; positive degrees turn counter-clockwise.
    static glm::vec2 Rotate(glm::vec2 v, float degrees);
    // To the nearest multiple of step, halves to the even multiple.
    static float RoundToN(float value, float step);
    // Between range.x and range.y, both included.
    static float GetRandomValue(glm::vec2 range) { return Random::Range(range.x, range.y); }

    // Layout offsets of a screen rectangle: left and bottom move its lower-left corner, right and top its
    // upper-right corner inward.
    static void SetLeft(engine::ui::RectTransform& rt, float v);
    static void SetRight(engine::ui::RectTransform& rt, float v);
    static void SetTop(engine::ui::RectTransform& rt, float v);
    static void SetBottom(engine::ui::RectTransform& rt, float v);
    // Switches off every image and text under rt, those on inactive objects included.
    static void DisableElements(engine::ui::RectTransform& rt);

    // Destroys the component's whole object now rather than at the end of the frame.
    static void SafeDestroy(engine::Component* component);
    // Scales about pivot: pivot stays where it is. The x ratio of the scales moves all three axes.
    static void ScaleAround(engine::Transform& target, glm::vec3 pivot, glm::vec3 newScale);

    // Brighter toward white for a positive factor, darker toward black for a negative one, on the 0-255
    // scale of each channel; alpha 1.
    static glm::vec4 ChangeColorBrightness(glm::vec4 color, float factor);
    static glm::vec4 ChangeColorBrightness(glm::u8vec4 color, float factor);

    // A copy of the target's picture in a new RGBA texture without mip levels. Leaves the target bound, so
    // the draws that follow go there. Reading back stalls the GPU.
    static std::shared_ptr<engine::Texture> toTexture2D(engine::RenderTarget& target);

    // A default T for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[Random::Range(0, static_cast<int>(list.size()))];
    }

    // Fisher-Yates from the end, with this thread's generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            int k = ThreadSafeRandom::ThisThreadsRandom().Next(n);
            std::swap(list[k], list[n - 1]);
        }
    }

    template <class T>
    static void SwapItems(std::vector<T>& list, int i, int j) {
        if (i != j) std::swap(list[i], list[j]);
    }

    // One generator per thread, seeded on that thread's first use from the tick count and the thread.
    class ThreadSafeRandom {
    public:
        // From 0 up to max, max excluded.
        int Next(int max) { return std::uniform_int_distribution<int>(0, max - 1)(_generator); }
        static ThreadSafeRandom& ThisThreadsRandom();
        static std::int32_t SeedFor(std::int32_t tickCount, std::int32_t threadId);

    private:
        explicit ThreadSafeRandom(std::int32_t seed) : _generator(static_cast<std::uint32_t>(seed)) {}
        std::mt19937 _generator;
    };
};

}  // namespace tincture
