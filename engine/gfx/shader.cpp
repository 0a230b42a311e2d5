/*
 * Turns GLSL text into linked GPU programs. Load looks in a cache of weak pointers and, on a miss,
 * reads the file and goes through FromSource to the constructor, which expands includes, splits
 * the stages, compiles, links and then records the program's uniforms for lookup by name. Creating
 * a shader needs a live GL context, and a shader belongs to the context generation it was made in:
 * one from an earlier window is neither reused by Load nor deleted through GL.
 */
#include "engine/gfx/shader.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/gfx/gl.h"

namespace engine {
namespace {

// The main file is depth 0, so includes may nest 8 deep and the ninth throws. This limit is also
// what ends a file that includes itself.
constexpr int kMaxIncludeDepth = 8;
constexpr const char* kVertexMarker = "#vertex";
constexpr const char* kFragmentMarker = "#fragment";
constexpr const char* kFrameBlock = "Frame";

std::filesystem::path DefaultFolder() {
    char* base = SDL_GetBasePath();
    // SDL returns null when it cannot tell the program's folder; the path is then relative to the
    // working directory.
    std::filesystem::path folder = base ? std::filesystem::path(base) / "assets" / "shaders" : "assets/shaders";
    SDL_free(base);
    return folder;
}

std::filesystem::path& Folder() {
    static std::filesystem::path folder = DefaultFolder();
    return folder;
}

// Weak pointers let a program be freed with its last user. An expired entry stays in the map until
// the same key is loaded again and overwrites it.
std::map<std::string, std::weak_ptr<Shader>, std::less<>>& Loaded() {
    static std::map<std::string, std::weak_ptr<Shader>, std::less<>> loaded;
    return loaded;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ShaderError(fmt::format("Cannot read shader {}", path.string()));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The expanded text of one stage, with #line marks so that GL's messages point into the right file.
struct Expanded {
    std::string common, vertex, fragment;
    std::vector<std::string> files;  // GL's source-string numbers index this
};

// Appends the text to the current section, calling itself for includes. The section pointer is
// shared through the recursion, so an included file lands in whichever section was active at its
// #include line. Text before the first marker goes to the common section, and a file included
// twice is expanded twice.
void Expand(std::string_view text, const std::string& file, int depth, Expanded& out, std::string** section) {
    if (depth > kMaxIncludeDepth) throw ShaderError(fmt::format("{}: includes nest too deep", file));
    int fileIndex = int(out.files.size());
    out.files.push_back(file);
    // The directive must stand alone on its line, with the name in double quotes; other forms pass
    // through to GLSL as ordinary text.
    static const std::regex include(R"(^\s*#include\s+"([^"]+)\"\s*$)");
    auto mark = [&](int line) { **section += fmt::format("#line {} {}\n", line, fileIndex); };
    mark(1);
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        // Files are read as binary, so a Windows line end leaves a \r to strip. On a blank line
        // the search gives npos, and npos + 1 wraps to 0, which yields an empty string. Leading
        // spaces stay, so a marker must start in the first column.
        std::string trimmed = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        if (trimmed == kVertexMarker || trimmed == kFragmentMarker) {
            if (depth > 0) throw ShaderError(fmt::format("{}:{}: stage markers belong in the main file", file, number));
            *section = trimmed == kVertexMarker ? &out.vertex : &out.fragment;
            mark(number + 1);
        } else if (std::regex_match(line, match, include)) {
            std::string name = match[1];
            Expand(ReadFile(Folder() / name), name, depth + 1, out, section);
            // The include left its own file number and line count in force; this returns to the
            // including file.
            mark(number + 1);
        } else {
            **section += line;
            **section += '\n';
        }
    }
}

// GLSL wants #version before everything else, so this text must come first in the source. Defines
// split on whitespace: "A B" gives two lines, each defining its name as 1.
std::string Prelude(const char* stage, std::string_view defines) {
    std::string prelude = fmt::format(
        "#version 300 es\n#define {} 1\nprecision highp float;\nprecision highp int;\n"
        "precision highp sampler2D;\nprecision highp sampler2DShadow;\n#define VARYING {}\n",
        stage, std::string_view(stage) == "VERTEX" ? "out" : "in");
    std::istringstream names{std::string(defines)};
    for (std::string name; names >> name;) prelude += fmt::format("#define {} 1\n", name);
    return prelude;
}

// Mesa writes "12:34(5): error: ..." where 12 is the source-string number; others write "ERROR: 12:34: ...".
std::string NameFiles(const std::string& log, const std::vector<std::string>& files) {
    static const std::regex place(R"((\d+):(\d+)(\(\d+\))?:)");
    std::string result;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::smatch match;
        // With files[12] being "lighting.glsl", "12:34(5): error: x" becomes "lighting.glsl:34:
        // error: x"; the number in brackets is dropped. An index beyond the list shows as "?", and
        // a line without a place is kept as it is.
        if (std::regex_search(line, match, place)) {
            size_t index = std::stoul(match[1]);
            std::string file = index < files.size() ? files[index] : "?";
            line = fmt::format("{}{}:{}:{}", match.prefix().str(), file, match[2].str(), match.suffix().str());
        }
        if (!result.empty()) result += "; ";
        result += line;
    }
    return result;
}

// Returns a shader object that the caller must delete; on failure it deletes the object itself and
// throws with the log. The files list starts with the main file, which is the one named in the
// message.
GLuint Compile(GLenum stage, const std::string& source, const std::vector<std::string>& files) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    // GL's length counts the closing zero, so the text is cut at the first one.
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    throw ShaderError(fmt::format("Shader {} does not compile: {}", files.front(), NameFiles(log, files)));
}

}  // namespace

void SetShaderFolder(const std::filesystem::path& folder) {
    Folder() = folder;
}
const std::filesystem::path& ShaderFolder() {
    return Folder();
}

// The key holds the name and the defines as written, so "A B" and "B A" are separate entries. It
// leaves out the folder, so a shader still in use is found again after SetShaderFolder.
std::shared_ptr<Shader> Shader::Load(std::string_view name, std::string_view defines) {
    auto& loaded = Loaded();
    std::string key = defines.empty() ? std::string(name) : fmt::format("{} ({})", name, defines);
    auto found = loaded.find(key);
    if (found != loaded.end())
        if (auto shader = found->second.lock(); shader && gl::Alive(shader->_generation)) return shader;
    auto shader = FromSource(name, ReadFile(Folder() / name), defines);
    // Stored only after a successful build, so a shader that throws leaves no new entry.
    loaded[key] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::FromSource(std::string_view name, std::string_view source, std::string_view defines) {
    return std::make_shared<Shader>(Key{}, std::string(name), source, defines);
}

Shader::Shader(Key, std::string name, std::string_view source, std::string_view defines) : _name(std::move(name)) {
    if (!gl::Alive(gl::Generation())) throw std::logic_error("A shader needs an open window");
    Expanded expanded;
    std::string* section = &expanded.common;
    Expand(source, _name, 0, expanded, &section);
    // A marker writes a #line mark into its section, so empty means that the marker never
    // appeared, not that its stage has no code.
    if (expanded.vertex.empty() || expanded.fragment.empty())
        throw ShaderError(fmt::format("Shader {} needs both a #vertex and a #fragment section", _name));

    GLuint vertex =
        Compile(GL_VERTEX_SHADER, Prelude("VERTEX", defines) + expanded.common + expanded.vertex, expanded.files);
    GLuint fragment = 0;
    // The vertex shader is a bare GL name that nothing else would free if the fragment stage
    // throws.
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, Prelude("FRAGMENT", defines) + expanded.common + expanded.fragment,
                           expanded.files);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _generation = gl::Generation();
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    // The position in this array is the attribute's location and must match VertexAttribute.
    // Bindings take effect at link time, so they come before glLinkProgram.
    static const char* const kAttributes[] = {"aPosition", "aNormal", "aUv", "aColor", "aShape", "aShape2"};
    for (GLuint i = 0; i < std::size(kAttributes); ++i) glBindAttribLocation(_program, i, kAttributes[i]);
    glLinkProgram(_program);
    // While attached, the shaders are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    // A destructor does not run when its constructor throws, so the program is deleted here.
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        glDeleteProgram(_program);
        _program = 0;
        throw ShaderError(fmt::format("Shader {} does not link: {}", _name, NameFiles(log, expanded.files)));
    }

    GLuint block = glGetUniformBlockIndex(_program, kFrameBlock);
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(_program, block, 0);

    // Samplers keep their unit for the program's life, so materials only bind textures.
    gl::UseProgram(_program);
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    int units = 0;
    for (GLint i = 0; i < count; ++i) {
        char uniformName[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, GLuint(i), sizeof uniformName, nullptr, &size, &type, uniformName);
        std::string key = uniformName;
        // GL reports an array as "name[0]"; the key drops the bracket so that callers can look up
        // plain "name".
        if (auto bracket = key.find('['); bracket != std::string::npos) key.resize(bracket);
        Uniform uniform;
        uniform.location = glGetUniformLocation(_program, uniformName);
        if (uniform.location < 0) continue;  // in a block
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
            if (units == kMaxTextures) throw ShaderError(fmt::format("Shader {} uses too many textures", _name));
            // Units count samplers alone: if the first and third uniforms reported are samplers,
            // they get units 0 and 1. A ninth sampler throws.
            uniform.unit = units++;
            glUniform1i(uniform.location, uniform.unit);
        }
        if (_list.size() == kMaxUniforms) throw ShaderError(fmt::format("Shader {} uses too many uniforms", _name));
        // Taken before the push, so it is the place the entry is about to fill in Uniforms().
        uniform.index = static_cast<int>(_list.size());
        _list.push_back({uniform.location, uniform.unit, type, size});
        _uniforms.emplace(std::move(key), uniform);
    }
    // These lookups read the table filled above, so they must follow the loop.
    _builtins.model = Location("uModel");
    _builtins.normalMatrix = Location("uNormalMatrix");
    _builtins.shadowMapUnit = TextureUnit("uShadowMap");
    _builtins.tableShadowUnit = TextureUnit("uTableShadow");
    _builtins.mainTextureUnit = TextureUnit("uMainTex");
    _builtins.sourceUnit = TextureUnit("uSource");
    _builtins.texelSize = Location("uTexelSize");
    _builtins.blitRects = Location("_blitRects");
    _builtins.blitRectCount = Location("_blitRectCount");
    _builtins.shadowViewProjection = Location("uShadowViewProjection");
    _builtins.canvasProjection = Location("uCanvasProjection");
}

Shader::~Shader() {
    // When the context is gone its programs went with it, and the same number could name a
    // different program in a newer context.
    if (!gl::Alive(_generation) || !_program) return;
    gl::ForgetProgram(_program);
    glDeleteProgram(_program);
}

// GL ignores writes to location -1, so a caller may set a uniform the program lacks without
// checking first.
int Shader::Location(std::string_view uniform) const {
    auto found = _uniforms.find(uniform);
    return found == _uniforms.end() ? -1 : found->second.location;
}

int Shader::UniformIndex(std::string_view uniform) const {
    auto found = _uniforms.find(uniform);
    return found == _uniforms.end() ? -1 : found->second.index;
}

// Gives -1 both for an unknown name and for a uniform that is not a sampler.
int Shader::TextureUnit(std::string_view uniform) const {
    auto found = _uniforms.find(uniform);
    return found == _uniforms.end() ? -1 : found->second.unit;
}

}  // namespace engine
