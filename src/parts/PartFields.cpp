#include "src/parts/PartFields.h"

#include "src/parts/modules/ActiveModule.h"
#include "src/parts/modules/ColorByScene.h"
#include "src/parts/modules/EffectModule.h"
#include "src/parts/modules/FlameRandomizer.h"
#include "src/parts/modules/InteriorModule.h"
#include "src/parts/modules/LinkModule.h"
#include "src/parts/modules/MaterialByScene.h"
#include "src/parts/modules/PositionModule.h"
#include "src/parts/modules/RotationModule.h"
#include "src/parts/modules/ScaleModule.h"
#include "src/parts/modules/SceneType.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/InterfaceFields.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/EffectManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

void RegisterStatsMenu() {
    FieldRegistry::Register<StatsMenu>()
        .Field("menuHolder", &StatsMenu::menuHolder)
        .Field("statsHolderGroup", &StatsMenu::statsHolderGroup)
        .Field("statsHolderLayout", &StatsMenu::statsHolderLayout)
        .Field("rootElement", &StatsMenu::rootElement)
        .Field("titleHolder", &StatsMenu::titleHolder)
        .Field("titleText", &StatsMenu::titleText)
        .Field("popupAnimation", &StatsMenu::popupAnimation)
        .Field("spaceTemplate", &StatsMenu::spaceTemplate)
        .Field("textTemplate", &StatsMenu::textTemplate)
        .Field("statTemplate", &StatsMenu::statTemplate)
        .Field("statBackTemplate", &StatsMenu::statBackTemplate)
        .Field("toggleTemplate", &StatsMenu::toggleTemplate)
        .Field("sliderTemplate", &StatsMenu::sliderTemplate)
        .Field("buttonTemplate", &StatsMenu::buttonTemplate)
        .Field("fullButtonTemplate", &StatsMenu::fullButtonTemplate)
        .Method("Close", &StatsMenu::Close);
}

void RegisterModules() {
    FieldRegistry::Enum<SceneType>({{"Build", SceneType::Build}, {"World", SceneType::World}});
    FieldRegistry::Enum<InteriorModule::LayerType>({{"Interior", InteriorModule::LayerType::Interior},
                                                    {"Exterior", InteriorModule::LayerType::Exterior}});

    FieldRegistry::Register<ActiveModule>()
        .Field("active", &ActiveModule::active)
        .Field("invert", &ActiveModule::invert);
    FieldRegistry::Register<ScaleModule>().Field("scale", &ScaleModule::scale);
    FieldRegistry::Register<PositionModule>().Field("position", &PositionModule::position);
    FieldRegistry::Register<RotationModule>().Field("rotation", &RotationModule::rotation);
    FieldRegistry::Register<LinkModule>()
        .Field("input", &LinkModule::input)
        .Field("output", &LinkModule::output);
    FieldRegistry::Register<ColorByScene>()
        .Field("sceneType", &ColorByScene::sceneType)
        .Field("color", &ColorByScene::color)
        .Field("graphic", &ColorByScene::graphic);
    // The material is set by code: materials are not assets templates can name.
    FieldRegistry::Register<MaterialByScene>()
        .Field("sceneType", &MaterialByScene::sceneType)
        .Field("graphic", &MaterialByScene::graphic);
    FieldRegistry::Register<InteriorModule>().Field("layerType", &InteriorModule::layerType);
    FieldRegistry::Register<EffectModule>()
        .Field("effectTemplate", &EffectModule::effectTemplate)
        .Field("attach", &EffectModule::attach)
        .Field("lifetime", &EffectModule::lifetime)
        .Method("Spawn", &EffectModule::Spawn);
    FieldRegistry::Register<FlameRandomizer>()
        .Field("min", &FlameRandomizer::min)
        .Field("max", &FlameRandomizer::max);
}

void RegisterScene() {
    FieldRegistry::Register<InteriorView>();
    FieldRegistry::Register<World::EffectManager>()
        .Field("explosionTemplate", &World::EffectManager::explosionTemplate)
        .Field("explosionSoundTemplate", &World::EffectManager::explosionSoundTemplate);
}

}  // namespace

void PartFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    InterfaceFields::Register();
    RegisterStatsMenu();
    RegisterModules();
    RegisterScene();
}

}  // namespace Tavo
