/*
 * Turns the visible canvases into one triangle mesh and draws it through GL over what the target
 * already shows. Draw settles the layout, hashes what the triangles depend on, rebuilds the mesh
 * when that hash moved, uploads what is stale and then issues the batches in order. Layout, hash
 * and mesh go over the objects with the same walk, VisitCanvas, which hands down the groups and
 * masks met on the way. Mesh, revisions and GL objects live in one static state, so a frame in
 * which nothing changed goes straight from the hash to the draw calls.
 */
#include "engine/ui/canvas_system.h"

#include <array>
#include <chrono>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Layout passes until nothing moves: a column that fits its content after its rows fitted theirs.
constexpr int kMaxLayoutPasses = 4;
// The canvas draws after the 3D picture of the frame, and before the frame is shown.
constexpr int kDrawOrder = 900;

// An index of -1 means that the shader has no such name: GL ignores a uniform set at -1, and
// BindTextures skips a negative unit.
struct Program {
    std::shared_ptr<Shader> shader;
    int projection = -1, textureUnit = -1, glyphUnit = -1;
};

// What belongs to one GL context. SetUpGpu replaces it as a whole when the context behind
// `generation` is gone, so cached glyph pages cannot outlive the context that held them.
struct Gpu {
    uint32_t generation = 0;
    std::array<Program, kCanvasProgramCount> programs;
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    std::shared_ptr<Texture> white;
    std::vector<std::shared_ptr<Texture>> glyphPages;
    uint64_t atlasGeneration = 0;
};

struct SystemState {
    bool installed = false;
    bool drawToScreen = true;
    // The canvas revision at which layout last stopped; RefreshLayout returns at once while the
    // two are equal.
    uint64_t layoutRevision = 0;
    // The hash that the present mesh was built for.
    uint64_t signature = 0;
    // False from a rebuild until UploadMesh has sent the new triangles.
    bool uploaded = false;
    // Goes into the signature, so a new context also brings a rebuild, and with it the upload that
    // its empty buffers need.
    uint32_t contextGeneration = 0;
    LifeToken scene;
    CanvasMesh mesh;
    Gpu gpu;
    // Set by draws to the screen and subtracted from touch positions by the event system, which
    // therefore works with the last drawn picture's corner.
    glm::vec2 pictureOrigin{0};
    CanvasStats stats;
};

SystemState& State() {
    static SystemState state;
    return state;
}

// Takes the state by value: what a group or mask adds reaches the object's own subtree and not its
// siblings. Values combine downwards, so a group of alpha 0.5 inside another of 0.5 gives 0.25,
// and a child group cannot switch interaction back on under a parent that switched it off. An
// inactive object ends the walk for its whole subtree.
void Visit(Object& object, VisitState state, const std::function<bool(Object&, const VisitState&)>& visit) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<CanvasGroup*>(component.get());
        if (!group || !group->Enabled() || group->IsDestroyed()) continue;
        state.group.alpha *= group->Alpha();
        state.group.interactable = state.group.interactable && group->Interactable();
        state.group.blocksRaycasts = state.group.blocksRaycasts && group->BlocksRaycasts();
        state.group.tint *= group->Tint();
    }
    // The visit comes between groups and mask: an object's own groups act on it, while its own
    // mask clips just its children. Returning here leaves the children out.
    if (!visit(object, state)) return;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        const Rect rect = RectOf(object).CanvasRect();
        // Nested masks narrow the clip. The first has nothing to intersect with, because the
        // default rectangle is no real clip.
        state.clip = state.clipped ? state.clip.Intersect(rect) : rect;
        state.clipped = true;
    }
    for (const auto& child : object.Children()) Visit(*child, state, visit);
}

// Depends on the order of the calls, since the running hash is shifted into itself: the same
// objects in another drawing order give another signature.
void Mix(uint64_t& hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

// Everything that the built triangles depend on and that tells no one when it changes: objects that move,
// appear or go.
uint64_t Signature() {
    uint64_t hash = CanvasRevision();
    const glm::ivec2 screen = Canvas::ScreenSize();
    // Width goes in the upper 32 bits and height in the lower, so 1920x1080 and 1080x1920 differ.
    // The 32-bit cast keeps a height's sign from spreading into the width.
    Mix(hash, static_cast<uint64_t>(screen.x) << 32 | static_cast<uint32_t>(screen.y));
    Mix(hash, GlyphAtlasGeneration());
    Mix(hash, State().contextGeneration);
    for (Canvas* canvas : Canvas::Visible()) {
        Mix(hash, reinterpret_cast<uintptr_t>(canvas));
        Mix(hash, static_cast<uint64_t>(canvas->SortOrder()));
        VisitCanvas(*canvas, [&](Object& object, const VisitState&) {
            Mix(hash, reinterpret_cast<uintptr_t>(&object));
            Mix(hash, object.GetTransform().Version());
            // The walk leaves out inactive objects, so a child's own flag is recorded from its
            // parent.
            for (const auto& child : object.Children()) Mix(hash, child->ActiveSelf());
            return true;
        });
    }
    return hash;
}

// Fills the mesh in drawing order, parents before children and lower canvases first; with depth
// testing off, that order alone decides what covers what. A graphic that throws is logged and the
// walk goes on with the next. Draw stores the signature all the same, so the failed one is not
// tried again until something changes.
void Rebuild() {
    auto& state = State();
    state.mesh.Clear();
    const float pixelsPerUnit = Canvas::Scaling().pixelsPerUnit;
    for (Canvas* canvas : Canvas::Visible()) {
        VisitCanvas(*canvas, [&](Object& object, const VisitState& visit) {
            for (const auto& component : object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->Enabled() || graphic->IsDestroyed()) continue;
                const RectTransform& rect = graphic->GetRect();
                const DrawContext context{rect.ToCanvas(), rect.LocalRect(), visit.group.alpha, pixelsPerUnit,
                                          visit.group.tint};
                // Clip and material are given before each Build because the graphics share one
                // mesh. Null stands for a graphic with no mask above it.
                state.mesh.SetClip(visit.clipped ? &visit.clip : nullptr);
                state.mesh.SetMaterial(graphic->GetMaterial());
                try {
                    graphic->Build(state.mesh, context);
                } catch (const std::exception& e) {
                    LogException(e, fmt::format("drawing {}", object.Name()));
                }
            }
            return true;
        });
    }
    ++state.stats.rebuilds;
    state.stats.batches = static_cast<int>(state.mesh.Batches().size());
    state.stats.vertices = static_cast<int>(state.mesh.Vertices().size());
    state.uploaded = false;
}

// Reads the shader file before touching `gpu`, so an unreadable file throws while the former state
// is still whole. Needs a current GL context.
void SetUpGpu(Gpu& gpu) {
    const auto path = ShaderFolder().parent_path() / "ui" / "canvas.glsl";
    auto source = ReadFile(path);
    if (!source) throw std::runtime_error(fmt::format("Cannot read {}", path.string()));
    gpu = Gpu{};
    gpu.generation = gl::Generation();
    for (int pass = 0; pass < kCanvasProgramCount; ++pass) {
        Program& program = gpu.programs[pass];
        // One source serves every program: the line put in front sets PASS to the program's index,
        // the same number that DrawBatches gets from a batch's `program`.
        program.shader = Shader::FromSource("ui/canvas.glsl", fmt::format("#define PASS {}\n{}", pass, *source));
        program.projection = program.shader->Location("uCanvasProjection");
        program.textureUnit = program.shader->TextureUnit("uTexture");
        program.glyphUnit = program.shader->TextureUnit("uGlyphs");
    }
    // One white texel, bound where a batch names no texture or its glyph page is not there.
    gpu.white = Texture::Create({1, 1});
    const uint8_t white[4] = {255, 255, 255, 255};
    gpu.white->Upload(std::span<const uint8_t>(white, 4));

    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    // The vertex array must be bound first: it records the index buffer binding, and each
    // attribute pointer takes the vertex buffer bound at that moment.
    gl::BindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    const auto stride = static_cast<GLsizei>(sizeof(CanvasVertex));
    // With a vertex buffer bound, GL reads the pointer argument as a byte offset into that buffer,
    // hence the cast.
    auto attribute = [&](VertexAttribute slot, int size, size_t offset) {
        glEnableVertexAttribArray(static_cast<GLuint>(slot));
        glVertexAttribPointer(static_cast<GLuint>(slot), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(VertexAttribute::Position, 2, offsetof(CanvasVertex, position));
    attribute(VertexAttribute::Uv, 2, offsetof(CanvasVertex, uv));
    attribute(VertexAttribute::Color, 4, offsetof(CanvasVertex, color));
    attribute(VertexAttribute::Shape, 4, offsetof(CanvasVertex, shape));
    attribute(VertexAttribute::Shape2, 4, offsetof(CanvasVertex, shape2));
    // Unbound so that later buffer and attribute calls elsewhere do not alter this vertex array.
    gl::BindVertexArray(0);
}

// An update may hold just a rectangle of its page. That is enough for a texture that has the rest,
// but a new or resized one starts without contents, so it gets the whole page instead.
void UploadPage(Gpu& gpu, const GlyphPageUpdate& update) {
    if (update.page >= static_cast<int>(gpu.glyphPages.size())) gpu.glyphPages.resize(update.page + 1);
    auto& texture = gpu.glyphPages[update.page];
    if (!texture || texture->Size() != update.pageSize) {
        texture = Texture::Create(update.pageSize, {.format = TextureFormat::R8});
        const auto whole = WholeGlyphPage(update.page);
        texture->Upload(std::span<const uint8_t>(whole.texels));
        return;
    }
    texture->Upload(PixelRect{update.x, update.y, update.width, update.height},
                    std::span<const uint8_t>(update.texels));
}

void UploadGlyphs(Gpu& gpu) {
    // A new atlas generation makes the old textures worthless. They are dropped before the updates
    // are taken, and the last loop fills in pages that the updates leave out.
    if (gpu.atlasGeneration != GlyphAtlasGeneration()) {
        gpu.glyphPages.clear();
        gpu.atlasGeneration = GlyphAtlasGeneration();
    }
    auto updates = TakeGlyphPageUpdates();
    for (const auto& update : updates) UploadPage(gpu, update);
    // Pages that no update named yet (a texture lost with its context) are made whole.
    for (int page = 0; page < GlyphPageCount(); ++page)
        if (page >= static_cast<int>(gpu.glyphPages.size()) || !gpu.glyphPages[page])
            UploadPage(gpu, WholeGlyphPage(page));
}

// Binding the vertex array also brings back its index buffer, which is why that one is not bound
// by name. glBufferData replaces the whole storage, so the mesh may grow or shrink freely between
// uploads.
void UploadMesh(Gpu& gpu, const CanvasMesh& mesh) {
    gl::BindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(CanvasVertex)),
                 mesh.Vertices().data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_DYNAMIC_DRAW);
}

// A page number outside the uploaded pages, or a page without a texture, falls back to white
// instead of reading past the vector.
void BindTextures(const Gpu& gpu, const CanvasBatch& batch, int textureUnit, int glyphUnit) {
    const Texture* texture = batch.texture ? batch.texture.get() : gpu.white.get();
    if (textureUnit >= 0) gl::BindTexture(textureUnit, texture->Handle());
    if (glyphUnit >= 0) {
        const bool hasPage = batch.glyphPage >= 0 && batch.glyphPage < static_cast<int>(gpu.glyphPages.size()) &&
                             gpu.glyphPages[batch.glyphPage];
        gl::BindTexture(glyphUnit, hasPage ? gpu.glyphPages[batch.glyphPage]->Handle() : gpu.white->Handle());
    }
}

// Vertices are in canvas units, which the projection maps with the origin at the bottom left. The
// scissor works in window pixels, so clips are scaled by `pixelsPerUnit` and moved by `origin`.
void DrawBatches(Gpu& gpu, const CanvasMesh& mesh, glm::vec2 canvasSize, float pixelsPerUnit, glm::ivec2 origin) {
    const glm::mat4 projection = glm::ortho(0.0f, canvasSize.x, 0.0f, canvasSize.y, -1.0f, 1.0f);
    gl::BindVertexArray(gpu.vertexArray);
    gl::SetDepth(false, false);
    gl::SetCull(CullMode::None);
    for (const CanvasBatch& batch : mesh.Batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.material) {
            batch.material->Apply();
            // The canvas is flat and drawn in order, whatever the material says about depth and faces.
            gl::SetDepth(false, false);
            gl::SetCull(CullMode::None);
            const auto& shader = *batch.material->GetShader();
            // A material brings a shader of its own, so its locations are asked for here and not
            // taken from `gpu.programs`.
            glUniformMatrix4fv(shader.Location("uCanvasProjection"), 1, GL_FALSE, glm::value_ptr(projection));
            BindTextures(gpu, batch, shader.TextureUnit("uTexture"), shader.TextureUnit("uGlyphs"));
        } else {
            const Program& program = gpu.programs[static_cast<int>(batch.program)];
            gl::UseProgram(program.shader->Program());
            glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(projection));
            BindTextures(gpu, batch, program.textureUnit, program.glyphUnit);
        }
        // Set after Apply, so that the canvas's blending holds whatever the material chose.
        gl::SetBlend(BlendMode::Premultiplied);
        if (batch.clipped) {
            // Rounds outwards, so pixels that the clip covers in part are still drawn. A clip from
            // 10.3 to 20.2 at 1.5 pixels per unit spans 15.45 to 30.3, which becomes 15 to 31, a
            // width of 16. Masks that do not overlap can give a negative size, which GL rejects,
            // so it is held at zero.
            const glm::ivec2 lo = glm::ivec2(glm::floor(batch.clip.min * pixelsPerUnit));
            const glm::ivec2 hi = glm::ivec2(glm::ceil(batch.clip.max * pixelsPerUnit));
            gl::Scissor(true, origin.x + lo.x, origin.y + lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
        } else {
            gl::Scissor(false);
        }
        // GL wants the start in bytes: first index 6 is offset 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        gl::CountDraw(batch.indexCount / 3);
    }
    // Scissoring would otherwise also cut later draws and clears.
    gl::Scissor(false);
    gl::BindVertexArray(0);
}

}  // namespace

// Starts at the canvas's own object, so a group there holds for the whole canvas.
void VisitCanvas(Canvas& canvas, const std::function<bool(Object&, const VisitState&)>& visit) {
    Visit(canvas.GetObject(), VisitState{}, visit);
}

void CanvasSystem::Install() {
    auto& state = State();
    if (state.installed) return;
    state.installed = true;
    // Layout runs before the events, so touches are tested against controls where they will stand,
    // not where they stood before the change.
    Engine::AddHook(Stage::CanvasEvents, 0, [] {
        RefreshLayout();
        EventSystem::Process();
    });
    Engine::AddHook(Stage::Draw, kDrawOrder, [] {
        const glm::ivec2 screen = ScreenSize();
        if (!State().drawToScreen || screen.x <= 0 || screen.y <= 0) return;
        // Comes before Draw, whose signature reads the screen size from Canvas.
        Canvas::SetScreenSize(screen);
        Draw(nullptr);
    });
}

void CanvasSystem::SetDrawToScreen(bool draw) {
    State().drawToScreen = draw;
}

// Repeats whole passes because one control's new size can change what another needs. A canvas
// revision that has not moved since the last call means there is nothing to do.
void CanvasSystem::RefreshLayout() {
    auto& state = State();
    if (state.layoutRevision == CanvasRevision()) return;
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        const uint64_t before = CanvasRevision();
        for (Canvas* canvas : Canvas::Visible()) {
            // Texts first, so that rows and columns see the sizes they will have.
            std::vector<LayoutController*> controllers;
            // Controllers are gathered first and applied after the walk. A column with rows A and
            // B is met as column, A, B and applied as B, A, column.
            VisitCanvas(*canvas, [&](Object& object, const VisitState&) {
                for (const auto& component : object.Components()) {
                    if (!component->Enabled() || component->IsDestroyed()) continue;
                    if (auto* text = dynamic_cast<Text*>(component.get())) text->FitSize();
                    if (auto* controller = dynamic_cast<LayoutController*>(component.get()))
                        controllers.push_back(controller);
                }
                return true;
            });
            // Children before parents: a column that fits its content needs its rows' sizes.
            for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) (*it)->ApplyLayout();
        }
        // A pass that left the revision alone changed nothing, so another would not either.
        if (CanvasRevision() == before) break;
    }
    // Takes the revision after the passes, so layout's own changes do not set it off again. This
    // also holds when the passes ran out before things settled.
    state.layoutRevision = CanvasRevision();
}

// The order of steps matters: GL objects first, then layout, signature, mesh and textures, and the
// draw calls last.
void CanvasSystem::Draw(RenderTarget* target) {
    const auto start = std::chrono::steady_clock::now();
    auto& state = State();
    Gpu& gpu = state.gpu;
    if (!gpu.programs[0].shader || !gl::Alive(gpu.generation)) {
        SetUpGpu(gpu);
        ++state.contextGeneration;
    }
    // The closed scene's texts are gone and the new scene's have not placed their glyphs yet: the sizes that
    // only the closed one showed would otherwise fill the atlas for good.
    if (const LifeToken scene = SceneManager::Active().Token(); scene != state.scene) {
        state.scene = scene;
        DropUnusedGlyphSizes();
    }
    // Must precede the signature, because layout can move and resize what the signature covers.
    RefreshLayout();
    if (const uint64_t signature = Signature(); signature != state.signature) {
        Rebuild();
        // This is the value from before the rebuild. If building moves the canvas revision or the
        // atlas generation, the next Draw sees a difference and builds again.
        state.signature = signature;
    }
    if (!state.uploaded) {
        UploadMesh(gpu, state.mesh);
        state.uploaded = true;
    }
    // Follows the rebuild, so that glyphs placed while texts were built reach their textures
    // before the batches sample them.
    UploadGlyphs(gpu);
    BindRenderTarget(target);
    // On the screen the picture may begin away from the window's corner; a render target is filled
    // from its own corner.
    const glm::ivec2 origin = target ? glm::ivec2(0) : glm::ivec2(gl::ScreenRect()[0], gl::ScreenRect()[1]);
    // Drawing into a target leaves the origin alone, so it does not shift where touches land.
    if (!target) state.pictureOrigin = glm::vec2(origin);
    const CanvasScaling scaling = Canvas::Scaling();
    DrawBatches(gpu, state.mesh, scaling.size, scaling.pixelsPerUnit, origin);
    state.stats.lastDrawMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

glm::vec2 CanvasSystem::PictureOrigin() {
    return State().pictureOrigin;
}

const CanvasStats& CanvasSystem::Stats() {
    return State().stats;
}

uint32_t CanvasSystem::ContextGeneration() {
    return State().contextGeneration;
}

}  // namespace engine::ui
