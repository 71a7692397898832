/*
 * Tints the linked graphic once, at creation, and only if the chosen scene's manager exists by
 * then; a type the switch does not name counts as not loaded.
 */
#include "src/parts/modules/ColorByScene.h"

#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"

#include "engine/ui/Graphic.h"

namespace Tavo {

bool ColorByScene::InScene(SceneType type) {
    switch (type) {
        case SceneType::Build:
            return static_cast<bool>(BuildManager::main);
        case SceneType::World:
            return static_cast<bool>(GameManager::main);
    }
    return false;
}

void ColorByScene::OnCreate() {
    if (graphic && InScene(sceneType)) graphic->SetColor(color);
}

}  // namespace Tavo
