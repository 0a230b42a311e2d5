/*
 * Enters the development scenes in the scene manager, pairing each name with the function that
 * builds it.
 */
#include "tools/stage/development_scenes.h"

#include <string>

#include "engine/core/scene.h"

namespace tincture {

void RegisterDevelopmentScenes(int firstBuildIndex) {
    struct Entry {
        const char* name;
        void (*build)();
    };
    // The order sets the build indices: from 20, "trailer" gets 20 and "tool-models" 28. A scene
    // inserted midway shifts those after it.
    const Entry scenes[] = {
        {"trailer", BuildTrailerScene},         {"falling", BuildFallingScene},
        {"all-pieces", BuildAllPiecesScene},    {"full-effect", BuildFullEffectScene},
        {"hand-wiggle", BuildHandWiggleScene},  {"prototype", BuildPrototypeScene},
        {"experiments", BuildExperimentsScene}, {"injection", BuildInjectionScene},
        {"tool-models", BuildToolModelsScene},
    };
    int index = firstBuildIndex;
    for (const Entry& scene : scenes) engine::SceneManager::Register(index++, scene.name, scene.build);
}

}  // namespace tincture
