#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/graphics.h"

namespace engine {

class Shader;
class Texture;

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
};

// Drawn first to last: opaque things, then transparent ones back to front.
enum class RenderQueue { Opaque = 2000, Transparent = 3000, Overlay = 4000 };

// A shader with named values and how it blends. Shared between renderers; a renderer that changes its own
// values draws with a Clone(). Values named in no uniform of the shader are kept and cost nothing. A uniform the
// material does not set is zero when it draws (a sampler has no texture), whatever another material of the same
// shader set before.
class Material {
    struct Key {};

public:
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, const RenderState& state = {});
    Material(Key, std::shared_ptr<Shader> shader, const RenderState& state);

    std::shared_ptr<Material> Clone() const;

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetVector(std::string_view name, glm::vec2 value);
    void SetVector(std::string_view name, glm::vec3 value);
    void SetVector(std::string_view name, glm::vec4 value);
    void SetColor(std::string_view name, glm::vec4 rgba) { SetVector(name, rgba); }
    void SetMatrix(std::string_view name, const glm::mat4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // Zero (or none) for a value never set.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    glm::vec4 GetVector(std::string_view name) const;
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;

    RenderState& State() { return _state; }
    const RenderState& State() const { return _state; }
    RenderQueue Queue() const;
    void SetQueue(RenderQueue queue) {
        _queue = queue;
        _revision = NextRevision();
    }
    // Moves on whenever a value, a texture's texels or the queue change (not the render state, which State()
    // hands out to change at will).
    uint64_t Revision() const;
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }

    // For the drawing code: uses the program, sets the values, binds the textures and the render state.
    void Apply() const;
    // The same with another program that takes the same inputs (a variant of the shader): values go by name.
    void ApplyOn(const Shader& shader) const;

private:
    enum class Type { Float, Int, Vec2, Vec3, Vec4, Mat4, Texture };
    struct Property {
        std::string name;
        int location = -1;
        int unit = -1;
        int index = -1;  // in the shader's list of uniforms
        Type type = Type::Float;
        glm::mat4 value{0.0f};  // floats in the order GL reads them; an int is kept in value[0][0]
        std::shared_ptr<Texture> texture;
    };

    Property& Find(std::string_view name, Type type);
    static void Set(const Property& property, int location, int unit);
    // Sets the value, and moves the revision on if it differs.
    void Store(std::string_view name, Type type, const glm::mat4& value);
    void ApplyState() const;
    const Property* Get(std::string_view name) const;

    std::shared_ptr<Shader> _shader;
    RenderState _state;
    std::optional<RenderQueue> _queue;
    std::vector<Property> _properties;
    uint64_t _revision = 0;
};

}  // namespace engine
