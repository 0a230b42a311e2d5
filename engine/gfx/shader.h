#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A shader that does not compile or link; the text names the file and line.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of the .glsl files, by default assets/shaders beside the program.
void SetShaderFolder(const std::filesystem::path& folder);
const std::filesystem::path& ShaderFolder();

// A GPU program from one .glsl file holding both stages:
//
//     #include "lighting.glsl"      (anywhere; resolved against the shader folder)
//     ...code for both stages...
//     #vertex
//     ...the vertex stage...
//     #fragment
//     ...the fragment stage...
//
// Each stage gets "#version 300 es", high precision, VERTEX or FRAGMENT defined, and VARYING as out or in. Vertex
// inputs are bound by name: aPosition 0, aNormal 1, aUv 2, aColor 3, aShape 4, aShape2 5. A uniform block named Frame
// is bound to slot 0, where the 3D renderer keeps the camera and the light.
class Shader {
    struct Key {};

public:
    // Loaded once and shared while anyone uses it. A variant defines the names in `defines` (separated by spaces)
    // in both stages, before the file's own text.
    static std::shared_ptr<Shader> Load(std::string_view name, std::string_view defines = {});
    // From text; `name` stands for the file in messages.
    static std::shared_ptr<Shader> FromSource(std::string_view name, std::string_view source,
                                              std::string_view defines = {});

    Shader(Key, std::string name, std::string_view source, std::string_view defines = {});
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return _name; }
    // -1 for a uniform the program does not use.
    int Location(std::string_view uniform) const;
    // The program's samplers in declaration order get texture units from 0; -1 when not a sampler.
    int TextureUnit(std::string_view uniform) const;
    uint32_t Program() const { return _program; }

    // The program's own uniforms (those outside blocks), each with its place in this list.
    struct UniformInfo {
        int location = -1;
        int unit = -1;      // a sampler's texture unit, else -1
        uint32_t type = 0;  // as GL names it
        int count = 1;      // elements of an array
    };
    const std::vector<UniformInfo>& Uniforms() const { return _list; }
    // Its place in Uniforms(), -1 when the program does not use it.
    int UniformIndex(std::string_view uniform) const;
    static constexpr int kMaxUniforms = 128;

    // The uniforms the engine's drawing code fills, found once at link time (-1: not used).
    struct Builtins {
        int model = -1;                 // mat4 uModel
        int normalMatrix = -1;          // mat3 uNormalMatrix
        int shadowMapUnit = -1;         // sampler2DShadow uShadowMap
        int tableShadowUnit = -1;       // sampler2D uTableShadow
        int mainTextureUnit = -1;       // sampler2D uMainTex (the 2D batcher's textures)
        int sourceUnit = -1;            // sampler2D uSource (full-screen passes)
        int texelSize = -1;             // vec2 uTexelSize
        int blitRects = -1;             // vec4 _blitRects[] (engine::BlitRects)
        int blitRectCount = -1;         // int _blitRectCount
        int shadowViewProjection = -1;  // mat4 uShadowViewProjection (the shadow pass)
        int canvasProjection = -1;      // mat4 uCanvasProjection (the 2D batcher)
    };
    const Builtins& Common() const { return _builtins; }

    static constexpr int kMaxTextures = 8;

private:
    struct Uniform {
        int location = -1;
        int unit = -1;
        int index = -1;
    };

    std::string _name;
    uint32_t _program = 0;
    uint32_t _generation = 0;
    // Heterogeneous lookup, so that a name given as a view costs no string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Uniform, Hash, std::equal_to<>> _uniforms;
    std::vector<UniformInfo> _list;
    Builtins _builtins;
};

enum class VertexAttribute { Position = 0, Normal = 1, Uv = 2, Color = 3, Shape = 4, Shape2 = 5 };

}  // namespace engine
