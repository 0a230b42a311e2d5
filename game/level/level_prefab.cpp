#include "game/level/level_prefab.h"

#include <algorithm>
#include <deque>

#include <fmt/format.h>
#include <malloc.h>

#include "engine/core/application.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/physics/soft_body.h"
#include "engine/physics/soft_body_solver.h"
#include "game/level/level_colors.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/level_rules.h"
#include "game/level/piece_skin.h"

namespace tincture {
namespace {

// About a hundred particles a piece: enough for a dent under the needle, few enough for six pieces at once.
constexpr int kParticlesPerPiece = 100;

// The levels built last, the latest at the back: a restart or a replay reuses them, and a long session does not
// hold every level that it has played.
std::deque<std::pair<int, std::shared_ptr<const LevelAsset>>>& Assets() {
    static std::deque<std::pair<int, std::shared_ptr<const LevelAsset>>> assets;
    return assets;
}

const Palette& GamePalette() {
    static const Palette palette = Palette::Load(engine::Application::AssetsPath() / "palette.json");
    return palette;
}

std::filesystem::path LevelsFolder() {
    return engine::Application::AssetsPath() / "levels";
}

std::shared_ptr<engine::Texture> MaskTexture(const PieceMask& mask) {
    auto texture = engine::Texture::Create({mask.size, mask.size}, {.format = engine::TextureFormat::R8});
    texture->Upload(mask.values);
    return texture;
}

std::shared_ptr<engine::Texture> DetailTexture(const PieceDetails& details) {
    if (details.Empty()) return nullptr;
    auto texture = engine::Texture::Create({details.size, details.size});
    texture->Upload(details.pixels);
    return texture;
}

}  // namespace

std::shared_ptr<LevelAsset> MakeLevelAsset(Level level) {
    auto asset = std::make_shared<LevelAsset>();
    for (LevelPiece& piece : level.pieces) {
        asset->masks.push_back(MaskTexture(piece.mask));
        asset->details.push_back(DetailTexture(piece.details));
        asset->materials.push_back(MakeColorMaterial(piece.color));
        // From here on the textures hold the pixels: a kept level does not hold them twice.
        piece.mask.values = {};
        piece.details.pixels = {};
    }
    asset->level = std::move(level);
    return asset;
}

namespace {

std::vector<std::shared_ptr<LevelColor>> Choices(const std::vector<ColorChoice>& choices) {
    std::vector<std::shared_ptr<LevelColor>> colors;
    for (const auto& choice : choices) colors.push_back(std::make_shared<LevelColor>(MakeLevelColor(choice.colors)));
    return colors;
}

std::shared_ptr<engine::Mesh> RenderMesh(const PieceMesh& piece) {
    auto mesh = engine::Mesh::Create(engine::MeshUsage::Dynamic);
    mesh->SetPositions(piece.positions);
    mesh->SetNormals(piece.normals);
    mesh->SetUvs(piece.uvs);
    mesh->SetIndices(piece.indices);
    return mesh;
}

std::shared_ptr<const engine::TriangleMesh> PhysicsMesh(const PieceMesh& piece) {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    mesh->positions = piece.positions;
    mesh->normals = piece.normals;
    mesh->uvs = piece.uvs;
    mesh->indices = piece.indices;
    return mesh;
}

void BuildPiece(const LevelAsset& asset, std::size_t index, engine::Object& solver, engine::Object& points,
                LevelPrefabController& controller) {
    const LevelPiece& source = asset.level.pieces[index];
    engine::Object& piece = engine::Object::Create(source.id, &solver);
    auto material = controller.fluidDisplay->Clone();
    if (asset.details[index]) {
        material->SetTexture("uDetailTex", asset.details[index]);
        material->SetFloat("uUseDetail", 1);
    }
    piece.AddComponent<engine::MeshRenderer>(RenderMesh(source.mesh), std::move(material));
    piece.AddComponent<engine::SoftBody>(PhysicsMesh(source.mesh),
                                         engine::BlueprintOptions{.particles = kParticlesPerPiece});
    piece.AddComponent<PieceSkin>();
    engine::Object& point = engine::Object::Create(std::to_string(index + 1), &points);
    controller.attachmentPoints.emplace_back(point);
}

// A texel of no dye, shared by the pieces that have none yet.
std::shared_ptr<engine::Texture> NoDye() {
    static std::weak_ptr<engine::Texture> shared;
    if (auto texture = shared.lock()) return texture;
    auto texture = engine::Texture::Create({1, 1});
    texture->Upload(std::vector<uint8_t>{0, 0, 0, 0});
    shared = texture;
    return texture;
}

}  // namespace

std::shared_ptr<engine::Material> MakePieceDisplayMaterial() {
    // Until a solver shows its dye the piece shows none.
    auto material = engine::Material::Create(engine::Shader::Load("piece.glsl"));
    material->SetColor("uColor", glm::vec4(glm::vec3(kJellyWhite), 1));
    material->SetTexture("uMainTex", NoDye());
    material->SetFloat("uUseTexture", 1);
    return material;
}

std::shared_ptr<const LevelAsset> LoadLevelAsset(int id) {
    auto& assets = Assets();
    auto it = std::find_if(assets.begin(), assets.end(), [id](const auto& kept) { return kept.first == id; });
    std::shared_ptr<const LevelAsset> asset;
    bool parsed = false;
    if (it != assets.end()) {
        asset = it->second;
        assets.erase(it);
    } else {
        if (!std::filesystem::exists(LevelFile(LevelsFolder(), id))) return nullptr;
        asset = MakeLevelAsset(LoadLevelOrFallback(LevelsFolder(), id, GamePalette()));
        parsed = true;
    }
    assets.emplace_back(id, asset);
    if (assets.size() > kKeptLevelAssets) assets.pop_front();
    // The pieces are built on the workers, whose heaps keep what the build freed (and what the level let go of)
    // for their next level unless it is handed back; on a worker, as it takes a few milliseconds.
    if (parsed) engine::ScheduleJob([] { malloc_trim(0); });
    return asset;
}

void ForgetLevelAssets() {
    Assets().clear();
}

engine::Object& BuildLevelObject(const LevelAsset& asset, engine::Object* parent) {
    // The components wake once the whole tree is wired, as a prepared object's do.
    engine::WiringBatch batch;
    engine::Object& root = engine::Object::Create(fmt::format("Level{}", asset.level.id), parent);
    auto& controller = root.AddComponent<LevelPrefabController>();
    controller.materials = asset.materials;
    controller.boundaryTex = asset.masks;
    controller.detailTex = asset.details;
    controller.fluidDisplay = MakePieceDisplayMaterial();
    controller.ExtraColors = Choices(asset.level.choices.extra);
    controller.NearerColors = Choices(asset.level.choices.nearer);
    controller.NearestColors = Choices(asset.level.choices.nearest);
    for (const LevelPiece& piece : asset.level.pieces) {
        // The mask's area is in the file's units, where the table's width is 100.
        constexpr float kFileUnitsPerWorld = 100;
        const float side = piece.square.size * kFileUnitsPerWorld;
        const float share = side > 0 ? piece.area / (side * side) : 0;
        controller.pieceSyringes.push_back(SyringesToCover(share, piece.islands));
    }

    engine::Object& solver = engine::Object::Create("SoftBodySolver", &root);
    solver.GetTransform().SetLocalPosition({0, LevelPrefabController::kSolverHeight, 0});
    solver.AddComponent<engine::SoftBodySolver>();
    engine::Object& points = engine::Object::Create("AttachmentPoints", &root);
    for (std::size_t i = 0; i < asset.level.pieces.size(); ++i) BuildPiece(asset, i, solver, points, controller);
    return root;
}

void RegisterLevelPrefabs(const std::filesystem::path& levelsFolder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(levelsFolder, error)) {
        if (entry.path().extension() != ".svg") continue;
        int id = 0;
        try {
            std::size_t used = 0;
            id = std::stoi(entry.path().stem().string(), &used);
            if (used != entry.path().stem().string().size()) continue;
        } catch (const std::exception&) {
            continue;
        }
        engine::Prefabs::Register(fmt::format(kLevelPrefabFormat, id), [id](engine::Object* parent) -> engine::Object& {
            auto asset = LoadLevelAsset(id);
            if (!asset) throw std::runtime_error(fmt::format("level {} has no file", id));
            return BuildLevelObject(*asset, parent);
        });
    }
    if (error) engine::LogError("Levels: cannot read {}: {}", levelsFolder.string(), error.message());
}

}  // namespace tincture
