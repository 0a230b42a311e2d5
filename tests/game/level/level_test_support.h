#pragma once

#include <filesystem>

#include "game/level/level_file.h"

namespace tincture::testing {

// The assets folder beside the test program.
std::filesystem::path AssetsFolder();

// What a sound piece mesh shows: edges open only on the table (the open bottom), none shared by more than two
// triangles, no triangle facing against its normals, finite numbers throughout.
struct MeshFacts {
    size_t openEdges = 0, openEdgesOffTable = 0, overusedEdges = 0, flipped = 0;
    bool finite = true;
};
MeshFacts Inspect(const PieceMesh& mesh);
// The area inside the mesh's outlines (holes count against it).
float OutlineArea(const PieceMesh& mesh);

// Writes a PNG of the level: its masks and details flat from above on the left, its meshes shaded from the
// player's side on the right. For looking at a level while drawing it.
void SavePreview(const Level& level, const std::filesystem::path& file);

}  // namespace tincture::testing
