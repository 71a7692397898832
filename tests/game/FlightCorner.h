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
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Tavo::testing {

// The HUD's lower right corner put together from its templates as the HUD does: the throttle drawer in
// the throttle window, the staging drawer in the staging area, the arrow-keys drawer beside them.
struct FlightCorner {
    World::FlightMenuLayout* layout = nullptr;
    World::ThrottleDrawer* throttle = nullptr;
    World::ArrowkeysDrawer* arrows = nullptr;

    // Fails (non-fatally, leaving members null) when a template is missing.
    static FlightCorner Assemble(engine::Transform* canvas, StagingDrawer* staging) {
        FlightCorner corner;
        engine::SceneObject* layout = TemplateCopy::Make("Flight Menu Layout", canvas, "test");
        engine::SceneObject* arrows = TemplateCopy::Make("Arrowkeys Drawer", canvas, "test");
        if (!layout || !arrows) {
            ADD_FAILURE() << "corner templates missing";
            return corner;
        }
        corner.layout = layout->GetComponent<World::FlightMenuLayout>();
        corner.arrows = arrows->GetComponent<World::ArrowkeysDrawer>();
        engine::SceneObject* throttle =
            TemplateCopy::Make("Throttle Drawer", corner.layout->throttleWindow->transform(), "test");
        if (!throttle) {
            ADD_FAILURE() << "throttle template missing";
            return corner;
        }
        corner.throttle = throttle->GetComponent<World::ThrottleDrawer>();
        if (staging) staging->transform()->SetParent(corner.layout->stagingArea->transform(), false);
        corner.layout->Attach(corner.throttle, staging);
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
