/*
 * Checks that a heat module's shared validity flag follows whether the module is active and
 * enabled, through every way of switching it off. A minimal module with fixed answers stands on a
 * real scene object, so the engine's own enable, disable and destroy steps drive the flag.
 */
#include "src/world/aero/HeatModuleBase.h"

#include "src/world/aero/Aero.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo::World::Drag {
namespace {

// Inside a heatable class the tolerance getter hides the level type, which is named qualified.
class PlainHeatModule : public HeatModuleBase {
public:
    // Low maps to a tolerance of 400, which the first test reads back through the virtual getter.
    Drag::HeatTolerance level = Drag::HeatTolerance::Low;

    std::string Name() const override { return "Plain"; }
    bool IsHeatShield() const override { return false; }
    float Temperature() const override { return 0; }
    void SetTemperature(float) override {}
    int LastAppliedIndex() const override { return -1; }
    void SetLastAppliedIndex(int) override {}
    float ExposedSurface() const override { return 0; }
    void SetExposedSurface(float) override {}
    float HeatTolerance() const override { return Aero::GetHeatTolerance(level); }
    void OnOverheat(bool) override {}
};

// The shared pointer is copied first, so the flag can still be read after the module itself is
// destroyed.
TEST(HeatModuleBase, ValidFollowsEnableAndDisable) {
    engine::HeadlessDriver driver;
    auto* object = engine::SceneObject::Create("Part");
    auto* module = object->AddComponent<PlainHeatModule>();
    // Drag surfaces keep the flag, not the module.
    const std::shared_ptr<DragValidity> valid = module->valid;
    EXPECT_TRUE(valid->isValid);
    EXPECT_EQ(module->HeatTolerance(), 400);

    module->SetEnabled(false);
    EXPECT_FALSE(valid->isValid);
    module->SetEnabled(true);
    EXPECT_TRUE(valid->isValid);

    // Switching off the whole object must clear the flag too, though the module's own enabled
    // state is not touched.
    object->SetActive(false);
    EXPECT_FALSE(valid->isValid);
    object->SetActive(true);
    EXPECT_TRUE(valid->isValid);

    engine::DestroyImmediate(object);
    EXPECT_FALSE(valid->isValid);
}

// The flag must not start out true: it turns valid only when the object is first activated.
TEST(HeatModuleBase, AModuleMadeOnAnInactiveObjectIsNotValid) {
    engine::HeadlessDriver driver;
    auto* object = engine::SceneObject::Create("Part");
    object->SetActive(false);
    auto* module = object->AddComponent<PlainHeatModule>();
    EXPECT_FALSE(module->valid->isValid);
    object->SetActive(true);
    EXPECT_TRUE(module->valid->isValid);
}

}  // namespace
}  // namespace Tavo::World::Drag
