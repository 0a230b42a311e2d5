#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace tincture {

// The gallery of collections and the skin gallery, each on a canvas of its own, with their cell templates.
inline constexpr std::string_view kGalleryPrefab = "Prefabs/GalleryCanvas";

// Registers the gallery's prepared object. Safe to call more than once.
void RegisterGalleryPrefabs();

engine::Object& BuildGalleryCanvas(engine::Object* parent);

}  // namespace tincture
