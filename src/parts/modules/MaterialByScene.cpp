/*
 * Sets the graphic's material once, at creation, if the current scene matches sceneType.
 */
#include "src/parts/modules/MaterialByScene.h"

#include "src/parts/modules/ColorByScene.h"

#include "engine/render/materials/Material.h"
#include "engine/ui/Graphic.h"

namespace Tavo {

void MaterialByScene::OnCreate() {
    if (graphic && ColorByScene::InScene(sceneType)) graphic->SetMaterial(material);
}

}  // namespace Tavo
