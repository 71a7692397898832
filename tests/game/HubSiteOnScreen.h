#pragma once
#include "src/career/hub/HubSceneManager.h"
#include "src/world/SpaceCenter.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/app/services/CameraManager.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tavo::testing {

// Where the hub's world camera draws a building's sprite, in screen pixels.
inline Box DrawnBox(const SpaceCenterBuilding& building, const engine::Camera& camera) {
    const auto* sprite = building.sceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    if (!sprite || !sprite->sprite()) return box;
    const engine::Vector2 size = sprite->sprite()->size();
    const engine::Vector2 pivot = sprite->sprite()->pivot();
    for (const float u : {0.0f, 1.0f})
        for (const float v : {0.0f, 1.0f}) {
            const engine::Vector3 corner =
                sprite->transform()->TransformPoint({(u - pivot.x) * size.x, (v - pivot.y) * size.y, 0.0f});
            const engine::Vector3 seen = camera.WorldToScreenPoint(corner);
            box.min = {std::min(box.min.x, seen.x), std::min(box.min.y, seen.y)};
            box.max = {std::max(box.max.x, seen.x), std::max(box.max.y, seen.y)};
        }
    return box;
}

// The hub's controls a player sees over the world: its shown buttons and plates, by name.
struct HubPlate {
    std::string name;
    Box box;
};
inline std::vector<HubPlate> ShownPlates(const HubSceneManager& hub) {
    std::vector<HubPlate> plates;
    engine::Transform* area = hub.fundsTexts.front()->transform()->parent()->parent();
    for (std::size_t i = 0; i < area->childCount(); ++i) {
        engine::SceneObject* child = area->GetChild(i)->sceneObject();
        if (!child->activeInHierarchy() || child->name().find("Tab") != std::string::npos) continue;
        if (child->name() == "Buttons") {
            for (std::size_t j = 0; j < child->transform()->childCount(); ++j) {
                engine::SceneObject* button = child->transform()->GetChild(j)->sceneObject();
                if (button->activeInHierarchy()) plates.push_back({button->name(), ScreenBox(button)});
            }
        } else {
            plates.push_back({child->name(), ScreenBox(child)});
        }
    }
    return plates;
}

// The texts a plate shows, drawn or not empty.
inline std::vector<std::string> ShownTexts(const engine::SceneObject& plate) {
    std::vector<std::string> texts;
    for (const engine::TextLabel* label : plate.GetComponentsInChildren<engine::TextLabel>())
        if (label->sceneObject()->activeInHierarchy() && !label->text().empty())
            texts.push_back(label->text());
    return texts;
}

}  // namespace Tavo::testing
