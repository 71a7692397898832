/*
 * Measures where the hub's buildings and visible controls land on the screen and checks that they
 * keep clear of each other. Buildings are projected through the world camera and controls are
 * measured by ScreenBox, so both can be compared as boxes in one pixel space.
 * ExpectTheSiteClearOfThePlates joins the two kinds of measurement and reports through non-fatal
 * expectations, so one run lists every collision. The hub must already be open and laid out when
 * these helpers are called.
 */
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
#include "src/world_base/WorldMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tavo::testing {

// Where the hub's world camera draws a building's sprite, in screen pixels.
inline Box DrawnBox(const SpaceCenterBuilding& building, const engine::Camera& camera) {
    const auto* sprite = building.sceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // Starts inside out, so the first projected corner replaces both limits. A building with no
    // sprite returns it unchanged, with min above max.
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    if (!sprite || !sprite->sprite()) return box;
    const engine::Vector2 size = sprite->sprite()->size();
    const engine::Vector2 pivot = sprite->sprite()->pivot();
    // All four corners are projected, so the box still encloses a rotated or mirrored sprite. With
    // size 4 x 2 and pivot (0.5, 0), the local corners run from x -2 to 2 and y 0 to 2.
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
    // The scanned area is found from the first funds text, two levels up, so fundsTexts must not
    // be empty and moving that text in the hierarchy changes which plates are found.
    engine::Transform* area = hub.fundsTexts.front()->transform()->parent()->parent();
    for (std::size_t i = 0; i < area->childCount(); ++i) {
        engine::SceneObject* child = area->GetChild(i)->sceneObject();
        if (!child->activeInHierarchy() || child->name().find("Tab") != std::string::npos) continue;
        // This child only groups buttons. Measuring them one by one keeps the gaps between them
        // from counting as covered.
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

// A screen shape the hub is laid out for, and the kind of world it shows.
struct HubShape {
    const char* name;
    int width, height;
    WorldMode::Mode mode;
};

// Both buildings drawn whole on the screen and no shown button or plate over either of them, nor over
// another plate.
inline void ExpectTheSiteClearOfThePlates(const HubSceneManager& hub, const Box& screen) {
    const engine::Camera& camera = *hub.worldCamera->camera;
    const std::vector<HubPlate> plates = ShownPlates(hub);
    for (const Building* building : {&hub.spaceCenter->vab, &hub.spaceCenter->launchPad}) {
        SCOPED_TRACE(building->building->sceneObject()->name());
        const Box drawn = DrawnBox(*building->building, camera);
        EXPECT_TRUE(screen.Contains(drawn))
            << "x " << drawn.min.x << ".." << drawn.max.x << " y " << drawn.min.y << ".." << drawn.max.y;
        for (const HubPlate& plate : plates)
            EXPECT_FALSE(plate.box.Overlaps(drawn))
                << plate.name << " x " << plate.box.min.x << ".." << plate.box.max.x << " y "
                << plate.box.min.y << ".." << plate.box.max.y;
    }
    // Starting j after i tests each pair once and never a plate against itself: three plates give
    // 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < plates.size(); ++i)
        for (std::size_t j = i + 1; j < plates.size(); ++j)
            EXPECT_FALSE(plates[i].box.Overlaps(plates[j].box))
                << plates[i].name << " and " << plates[j].name;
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
