#include "engine/gfx/material.h"

#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/gl.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, const RenderState& state) {
    if (!shader) throw std::invalid_argument("A material needs a shader");
    return std::make_shared<Material>(Key{}, std::move(shader), state);
}

Material::Material(Key, std::shared_ptr<Shader> shader, const RenderState& state)
    : _shader(std::move(shader)), _state(state) {}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

Material::Property& Material::Find(std::string_view name, Type type) {
    for (auto& property : _properties)
        if (property.name == name) {
            property.type = type;
            return property;
        }
    Property& property = _properties.emplace_back();
    property.name = name;
    property.type = type;
    property.location = _shader->Location(name);
    property.unit = _shader->TextureUnit(name);
    return property;
}

const Material::Property* Material::Get(std::string_view name) const {
    for (auto& property : _properties)
        if (property.name == name) return &property;
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    Find(name, Type::Float).value[0][0] = value;
}
void Material::SetInt(std::string_view name, int value) {
    Find(name, Type::Int).value[0][0] = float(value);
}
void Material::SetVector(std::string_view name, glm::vec2 value) {
    Find(name, Type::Vec2).value[0] = {value, 0, 0};
}
void Material::SetVector(std::string_view name, glm::vec3 value) {
    Find(name, Type::Vec3).value[0] = {value, 0};
}
void Material::SetVector(std::string_view name, glm::vec4 value) {
    Find(name, Type::Vec4).value[0] = value;
}
void Material::SetMatrix(std::string_view name, const glm::mat4& value) {
    Find(name, Type::Mat4).value = value;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Find(name, Type::Texture).texture = std::move(texture);
}

float Material::GetFloat(std::string_view name) const {
    auto* property = Get(name);
    return property ? property->value[0][0] : 0.0f;
}

int Material::GetInt(std::string_view name) const {
    return int(GetFloat(name));
}

glm::vec4 Material::GetVector(std::string_view name) const {
    auto* property = Get(name);
    return property ? property->value[0] : glm::vec4(0.0f);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    static const std::shared_ptr<Texture> none;
    auto* property = Get(name);
    return property ? property->texture : none;
}

RenderQueue Material::Queue() const {
    if (_queue) return *_queue;
    return _state.blend == BlendMode::Opaque ? RenderQueue::Opaque : RenderQueue::Transparent;
}

void Material::Set(const Property& property, int location, int unit) {
    const float* value = glm::value_ptr(property.value);
    switch (property.type) {
        case Type::Float: glUniform1f(location, value[0]); break;
        case Type::Int: glUniform1i(location, int(value[0])); break;
        case Type::Vec2: glUniform2fv(location, 1, value); break;
        case Type::Vec3: glUniform3fv(location, 1, value); break;
        case Type::Vec4: glUniform4fv(location, 1, value); break;
        case Type::Mat4: glUniformMatrix4fv(location, 1, GL_FALSE, value); break;
        case Type::Texture:
            if (unit >= 0) gl::BindTexture(unit, property.texture ? property.texture->Handle() : 0);
            break;
    }
}

void Material::ApplyState() const {
    gl::SetBlend(_state.blend);
    gl::SetDepth(_state.depthTest, _state.depthWrite);
    gl::SetCull(_state.cull);
}

void Material::Apply() const {
    gl::UseProgram(_shader->Program());
    for (const auto& property : _properties)
        if (property.location >= 0) Set(property, property.location, property.unit);
    ApplyState();
}

void Material::ApplyOn(const Shader& shader) const {
    gl::UseProgram(shader.Program());
    for (const auto& property : _properties)
        if (int location = shader.Location(property.name); location >= 0)
            Set(property, location, shader.TextureUnit(property.name));
    ApplyState();
}

}  // namespace engine
