/*
 * Holds shader parameters as named properties and sends them to GL before a draw. The setters go
 * through Find, which adds or retypes the property, and take a new revision when something
 * changes. Apply selects the program, clears uniforms the material leaves unset, uploads its own
 * values, then sets blend, depth and cull; ApplyOn does the same with another shader. Numbers of
 * every type share one mat4 slot, of which the property's type tells how much to upload.
 */
#include "engine/gfx/material.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/gl.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"

namespace engine {
namespace {

constexpr std::size_t kFloatsInMat4 = 16;

// The uniform's program must be in use, since glUniform calls write to the current one. A uniform
// with a texture unit is cleared by binding texture 0 there; its own value, the unit number, must
// stay.
void ClearUniform(const Shader::UniformInfo& uniform) {
    if (uniform.unit >= 0) {
        gl::BindTexture(uniform.unit, 0);
        return;
    }
    // Room for the longest array of the largest type; drawing is on the main thread alone.
    static std::vector<float> zeros;
    static std::vector<GLint> intZeros;
    // Counted as mat4 whatever the type, so smaller types fit as well: an array of 30 needs 480
    // floats. Both buffers grow together, so checking the size of one is enough.
    const auto needed = static_cast<std::size_t>(std::max(uniform.count, 1)) * kFloatsInMat4;
    if (zeros.size() < needed) zeros.resize(needed), intZeros.resize(needed);
    const GLint at = uniform.location;
    const GLsizei n = std::max(uniform.count, 1);
    const float* f = zeros.data();
    const GLint* i = intZeros.data();
    switch (uniform.type) {
        case GL_FLOAT: glUniform1fv(at, n, f); break;
        case GL_FLOAT_VEC2: glUniform2fv(at, n, f); break;
        case GL_FLOAT_VEC3: glUniform3fv(at, n, f); break;
        case GL_FLOAT_VEC4: glUniform4fv(at, n, f); break;
        case GL_FLOAT_MAT3: glUniformMatrix3fv(at, n, GL_FALSE, f); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(at, n, GL_FALSE, f); break;
        // GL accepts the integer calls for bool uniforms too.
        case GL_INT:
        case GL_BOOL: glUniform1iv(at, n, i); break;
        case GL_INT_VEC2:
        case GL_BOOL_VEC2: glUniform2iv(at, n, i); break;
        case GL_INT_VEC3:
        case GL_BOOL_VEC3: glUniform3iv(at, n, i); break;
        case GL_INT_VEC4:
        case GL_BOOL_VEC4: glUniform4iv(at, n, i); break;
        default: break;
    }
}

// Bit i stands for entry i of this shader's uniforms, so the bits must come from the same shader's
// UniformIndex.
void ClearUnset(const Shader& shader, const std::bitset<Shader::kMaxUniforms>& set) {
    const auto& uniforms = shader.Uniforms();
    for (std::size_t i = 0; i < uniforms.size(); ++i)
        if (!set[i]) ClearUniform(uniforms[i]);
}

}  // namespace

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, const RenderState& state) {
    // Checked here once; the other methods use _shader without asking.
    if (!shader) throw std::invalid_argument("A material needs a shader");
    return std::make_shared<Material>(Key{}, std::move(shader), state);
}

Material::Material(Key, std::shared_ptr<Shader> shader, const RenderState& state)
    : _shader(std::move(shader)), _state(state), _revision(NextRevision()) {}

std::shared_ptr<Material> Material::Clone() const {
    // The copy shares the shader and textures but has its own values. It needs its own revision,
    // or a picture kept of the original would pass for one of the clone.
    auto clone = std::make_shared<Material>(*this);
    clone->_revision = NextRevision();
    return clone;
}

uint64_t Material::Revision() const {
    uint64_t revision = _revision;
    // Textures take their numbers from the same rising counter, so the largest marks the latest
    // change: a material at 7 with a texture at 12 gives 12.
    for (const Property& property : _properties)
        if (property.texture) revision = std::max(revision, property.texture->Revision());
    return revision;
}

void Material::Store(std::string_view name, Type type, const glm::mat4& value) {
    Property& property = Find(name, type);
    // Setting an equal value every frame keeps the revision, and with it any picture kept. Find
    // has already taken a new one if the property was added or retyped.
    if (property.value == value) return;
    property.value = value;
    _revision = NextRevision();
}

Material::Property& Material::Find(std::string_view name, Type type) {
    for (auto& property : _properties)
        if (property.name == name) {
            // The same stored numbers upload differently under another type, so this counts as a
            // change even when Store then finds the value equal.
            if (property.type != type) _revision = NextRevision();
            property.type = type;
            return property;
        }
    _revision = NextRevision();
    Property& property = _properties.emplace_back();
    property.name = name;
    property.type = type;
    // Looked up once, as these belong to the material's own shader. A property with a negative
    // location is still kept: Apply skips it, while ApplyOn may find its name in another shader.
    property.location = _shader->Location(name);
    property.unit = _shader->TextureUnit(name);
    property.index = _shader->UniformIndex(name);
    return property;
}

const Material::Property* Material::Get(std::string_view name) const {
    for (auto& property : _properties)
        if (property.name == name) return &property;
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    Store(name, Type::Float, glm::mat4(glm::vec4(value, 0, 0, 0), glm::vec4(0), glm::vec4(0), glm::vec4(0)));
}
void Material::SetInt(std::string_view name, int value) {
    // Kept as a float, which is exact for whole numbers up to 16777216 in size.
    Store(name, Type::Int, glm::mat4(glm::vec4(float(value), 0, 0, 0), glm::vec4(0), glm::vec4(0), glm::vec4(0)));
}
void Material::SetVector(std::string_view name, glm::vec2 value) {
    Store(name, Type::Vec2, glm::mat4(glm::vec4(value, 0, 0), glm::vec4(0), glm::vec4(0), glm::vec4(0)));
}
void Material::SetVector(std::string_view name, glm::vec3 value) {
    Store(name, Type::Vec3, glm::mat4(glm::vec4(value, 0), glm::vec4(0), glm::vec4(0), glm::vec4(0)));
}
void Material::SetVector(std::string_view name, glm::vec4 value) {
    Store(name, Type::Vec4, glm::mat4(value, glm::vec4(0), glm::vec4(0), glm::vec4(0)));
}
void Material::SetMatrix(std::string_view name, const glm::mat4& value) {
    Store(name, Type::Mat4, value);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Property& property = Find(name, Type::Texture);
    // Compares pointers only; a change inside the same texture shows through Revision instead.
    if (property.texture == texture) return;
    property.texture = std::move(texture);
    _revision = NextRevision();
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
    // The result is a reference, so an unset name needs an empty pointer that outlives the call.
    static const std::shared_ptr<Texture> none;
    auto* property = Get(name);
    return property ? property->texture : none;
}

RenderQueue Material::Queue() const {
    // A queue set explicitly wins over the one derived from the blend mode.
    if (_queue) return *_queue;
    return _state.blend == BlendMode::Opaque ? RenderQueue::Opaque : RenderQueue::Transparent;
}

// Writes to the program in use, so both callers select it first. Location and unit are parameters
// because ApplyOn passes another shader's, not those stored in the property.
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
            // A null texture binds 0, so that the unit does not go on showing what was bound there
            // before.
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
    // The program keeps the last value any material gave it: what this one leaves unset is cleared, so that a
    // piece without marks does not show another piece's marks, or a dye target from a pass.
    std::bitset<Shader::kMaxUniforms> set;
    for (const auto& property : _properties)
        if (property.index >= 0) set[property.index] = true;
    ClearUnset(*_shader, set);
    for (const auto& property : _properties)
        if (property.location >= 0) Set(property, property.location, property.unit);
    ApplyState();
}

// Locations, units and indices differ between programs, so each is looked up by name on every
// call, and the ones stored in the properties are not used. Values whose names the shader lacks
// are skipped.
void Material::ApplyOn(const Shader& shader) const {
    gl::UseProgram(shader.Program());
    std::bitset<Shader::kMaxUniforms> set;
    for (const auto& property : _properties)
        if (int index = shader.UniformIndex(property.name); index >= 0) set[index] = true;
    ClearUnset(shader, set);
    for (const auto& property : _properties)
        if (int location = shader.Location(property.name); location >= 0)
            Set(property, location, shader.TextureUnit(property.name));
    ApplyState();
}

}  // namespace engine
