#pragma once
#include "src/world/Arrowkeys.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/scene/hud/ArrowkeysDrawer.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world/scene/hud/ThrottleDrawer.h"
#include "src/world/staging/StagingDrawer.h"

#include "src/app/TemplateCopy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace Tavo::testing {

// The HUD's lower right corner made as the HUD makes it, with the arrow-keys drawer beside it.
struct FlightCorner {
    World::FlightMenuLayout* layout = nullptr;
    World::ThrottleDrawer* throttle = nullptr;
    World::ArrowkeysDrawer* arrows = nullptr;

    // Fails (non-fatally, leaving members null) when a template is missing.
    static FlightCorner Assemble(engine::Transform* canvas, StagingDrawer* staging) {
        FlightCorner corner;
        corner.layout = World::FlightMenuLayout::MakeCorner(canvas, staging);
        engine::SceneObject* arrows = TemplateCopy::Make("Arrowkeys Drawer", canvas, "test");
        if (!corner.layout || !arrows) {
            ADD_FAILURE() << "corner templates missing";
            return corner;
        }
        corner.throttle = corner.layout->throttleDrawer.Get();
        corner.arrows = arrows->GetComponent<World::ArrowkeysDrawer>();
        if (!corner.throttle) ADD_FAILURE() << "no throttle drawer in the corner";
        return corner;
    }

    // The controls a flying rocket carries; the stand-in rockets come without them.
    static void Equip(Rocket& rocket) {
        engine::SceneObject* object = rocket.sceneObject();
        if (!rocket.throttle) rocket.throttle = object->AddComponent<Throttle>();
        if (!rocket.arrowkeys) {
            rocket.arrowkeys = object->AddComponent<Arrowkeys>();
            rocket.arrowkeys->hasTurn.SetValue(true);
        }
    }
};

}  // namespace Tavo::testing
