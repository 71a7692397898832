/*
 * Checks which of three events a zone module raises when its part is used: staging, the tapped
 * zone or the default. Handlers write their name into one shared string, and each case builds use
 * data with a staging flag and a tapped polygon, then compares the string.
 */
#include "src/parts/modules/ActivationZoneModule.h"

#include "src/parts/PartFields.h"
#include "src/parts/geometry/CustomPolygon.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tavo {
namespace {

TEST(ActivationZoneModuleTest, StagingOverridesZonesAndATapOutsideThemRunsTheDefault) {
    PartFields::Register();
    engine::HeadlessDriver driver{0.05f};
    engine::SceneObject* object = engine::SceneObject::Create("Zones");
    auto* zonePolygon = object->AddComponent<CustomPolygon>();
    auto* otherPolygon = object->AddComponent<CustomPolygon>();
    auto* module = object->AddComponent<ActivationZoneModule>();
    module->overwriteOnStage = true;
    module->activationZones.resize(1);
    // Only this polygon belongs to a zone; the other sits on the same object but must still lead
    // to the default.
    module->activationZones[0].polygons.push_back(zonePolygon);

    std::string ran;
    const auto record = [&ran](const char* name) {
        return engine::Handler<UsePartData&>::Keyed(engine::HandlerKey(name),
                                                    [&ran, name](UsePartData&) { ran = name; });
    };
    module->activationZones[0].onPartUsed += record("zone");
    module->onPartUsed_Default += record("default");
    module->onPartUsed_Staging += record("staging");

    struct Case {
        bool fromStaging;
        PolygonData* tapped;
        const char* expected;
    };
    // The first case taps the zone as well, so it shows that staging wins over a zone when
    // overwriteOnStage is set.
    for (const Case c : {Case{true, zonePolygon, "staging"}, Case{false, zonePolygon, "zone"},
                         Case{false, otherPolygon, "default"}, Case{false, nullptr, "default"}}) {
        // Without clearing, the last case could pass on the "default" left by the one before it.
        ran.clear();
        UsePartData data(std::make_shared<UsePartSharedData>(c.fromStaging), c.tapped);
        module->OnPartUsed(data);
        EXPECT_EQ(ran, c.expected);
    }
}

}  // namespace
}  // namespace Tavo
