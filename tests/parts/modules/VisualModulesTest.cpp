/*
 * Builds small object trees on a headless engine and checks how part modules change what is seen,
 * from visibility and placement to colour, spawned effects and flame size. The usual path is to
 * make an object, set a module's fields, let creation or Initialize() run, then change a toggle, a
 * variable or the time and read the object back. Fields come first because the modules act on them
 * at creation. Scene managers, the interior view and the effect manager are found through global
 * state, so adding or destroying one decides what the modules see.
 */
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/ActiveModule.h"
#include "src/parts/modules/ColorByScene.h"
#include "src/parts/modules/EffectModule.h"
#include "src/parts/modules/FlameRandomizer.h"
#include "src/parts/modules/InteriorModule.h"
#include "src/parts/modules/LinkModule.h"
#include "src/parts/modules/MaterialByScene.h"
#include "src/parts/modules/PositionModule.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/world/scene/EffectManager.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/materials/Material.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

// Adding this component is what puts a case in the build scene. ExitToHome() does nothing, so a
// call to it leaves the test where it is.
class TestBuildManager : public BuildManager {
public:
    void ExitToHome() override {}
};

class VisualModulesTest : public ::testing::Test {
protected:
    VisualModulesTest() { PartFields::Register(); }
    // The time scale is global and the flame test sets it to 0. Resetting it here also covers a
    // test that stops early at a failed assertion.
    ~VisualModulesTest() override { engine::Time::SetTimeScale(1); }

    engine::HeadlessDriver driver{0.05f};
};

// Visible means active != invert: with both true the object is hidden, with active false and
// invert true it is shown. The four cases cover each combination.
TEST_F(VisualModulesTest, ActiveModuleShowsItsObjectWhileTheToggleDiffersFromInvert) {
    struct Case {
        bool active, invert, visible;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false},
                         Case{false, true, true}}) {
        SceneObject* lamp = SceneObject::Create("Lamp");
        auto* module = lamp->AddComponent<ActiveModule>();
        module->invert = c.invert;
        // Set before Initialize(), so the first check proves that the starting value is applied
        // and not just later changes.
        module->active.SetValue(c.active);
        module->Initialize();
        EXPECT_EQ(lamp->activeSelf(), c.visible) << c.active << " " << c.invert;
        // Initialize() is not called again, so the module has to be listening to the toggle, also
        // while its own object is hidden and has to be woken.
        module->active.SetValue(!c.active);
        EXPECT_EQ(lamp->activeSelf(), !c.visible) << "follows the toggle";
    }
}

// A part whose looks are written as expressions over its variables.
TEST_F(VisualModulesTest, BindingModulesFollowTheirPartsVariables) {
    // With width 2 and angle 30 the expressions give scale (2, 4), position (3, -2), rotation 30
    // and, through the link, out = 20. The stored 0 of out shows that the link wrote it.
    SceneObject* original = engine::TemplateLoader::LoadText(R"({
        "components": [
            {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [
                {"name": "width", "data": 2}, {"name": "angle", "data": 30}, {"name": "out", "data": 0}]}}},
            {"type": "LinkModule", "fields": {"input": "width * 10", "output": {"variableName": "out"}}}],
        "children": [
            {"name": "Body", "components": [
                {"type": "ScaleModule", "fields": {"scale": {"x": "width", "y": "width * 2"}}},
                {"type": "PositionModule", "fields": {"position": {"x": "width + 1", "y": "0 - width"}}},
                {"type": "RotationModule", "fields": {"rotation": "angle"}}]}]})",
                                                             "part", "Part");
    ASSERT_NE(original, nullptr);
    // The checks run on a clone, so its modules have to be bound to the clone's variables: out is
    // read there, and the later changes are made there too.
    SceneObject* part = engine::CloneObject(*original);
    auto* variables = part->GetComponent<Variables::VariablesModule>();
    engine::Transform* body = part->Find("Body")->transform();
    body->sceneObject()->GetComponent<PositionModule>()->Initialize();
    auto check = [&](float width) {
        EXPECT_EQ(body->localScale(), engine::Vector3(width, width * 2, 0));
        EXPECT_EQ(body->localPosition(), engine::Vector3(width + 1, -width, 0));
        EXPECT_DOUBLE_EQ(variables->doubleVariables.GetVariable("out")->Value(), width * 10);
    };
    check(2);
    EXPECT_NEAR(body->localEulerAngles().z, 30, 1e-3);
    // No frame is stepped between these changes and the checks, so the new values must pass
    // through the expressions inside SetValue(). Width 3 gives scale (3, 6), position (4, -3) and
    // out = 30.
    variables->doubleVariables.GetVariable("width")->SetValue(3);
    variables->doubleVariables.GetVariable("angle")->SetValue(90);
    check(3);
    EXPECT_NEAR(body->localEulerAngles().z, 90, 1e-3);
}

// A look is applied when its scene type matches the manager that exists. With no manager neither
// scene counts as current, so the Build look in the last case leaves the template's colour alone.
TEST_F(VisualModulesTest, SceneLooksApplyOnlyInTheirOwnScene) {
    struct Case {
        const char* name;
        SceneType sceneType;
        bool build, world, applied;
    };
    const std::vector<Case> cases = {
        {"World look in the build scene", SceneType::World, true, false, false},
        {"Build look in the build scene", SceneType::Build, true, false, true},
        {"World look in flight", SceneType::World, false, true, true},
        {"Build look in flight", SceneType::Build, false, true, false},
        {"no scene manager", SceneType::Build, false, false, false},
    };
    const engine::Color templateColor(0.2f, 0.3f, 0.4f, 1);
    const engine::Color sceneColor(1, 0, 0, 1);
    const std::shared_ptr<engine::Material> sceneMaterial = engine::Material::Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* manager = SceneObject::Create("Manager");
        if (c.build) manager->AddComponent<TestBuildManager>();
        if (c.world) manager->AddComponent<testing::StandInFlightScene>();

        SceneObject* look = SceneObject::Create("Look");
        look->SetActive(false);  // fields first, then the creation
        look->AddComponent<engine::RectTransform>();
        auto* image = look->AddComponent<engine::Image>();
        image->SetColor(templateColor);
        auto* color = look->AddComponent<ColorByScene>();
        color->sceneType = c.sceneType;
        color->color = sceneColor;
        color->graphic = image;
        auto* material = look->AddComponent<MaterialByScene>();
        material->sceneType = c.sceneType;
        material->material = sceneMaterial;
        material->graphic = image;
        // Activation creates both modules with their fields filled in. They decide at this point,
        // so no frame is stepped before the checks.
        look->SetActive(true);

        EXPECT_EQ(image->color(), c.applied ? sceneColor : templateColor);
        EXPECT_EQ(image->material() == sceneMaterial, c.applied);
        // Destroyed at once rather than at the end of a frame, since the next case must not find
        // this case's manager.
        engine::DestroyImmediate(manager);
        engine::DestroyImmediate(look);
    }
}

// Keeps the object inactive until layerType is set, because the module picks its side on
// activation. The returned object may already be inactive again: an Interior layer without a view
// is switched off straight away.
SceneObject* Layer(InteriorModule::LayerType type) {
    SceneObject* object = SceneObject::Create("Layer");
    object->SetActive(false);
    object->AddComponent<InteriorModule>()->layerType = type;
    object->SetActive(true);
    return object;
}

TEST_F(VisualModulesTest, InteriorLayersFollowTheInteriorViewAndCountItOffWithoutOne) {
    // main is shared by the whole process, and a view left in it would decide the first two
    // results.
    ASSERT_FALSE(InteriorView::main);
    SceneObject* inside = Layer(InteriorModule::LayerType::Interior);
    SceneObject* outside = Layer(InteriorModule::LayerType::Exterior);
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_TRUE(outside->activeSelf());
    engine::DestroyImmediate(inside);
    engine::DestroyImmediate(outside);

    auto* view = SceneObject::Create("Interior View")->AddComponent<InteriorView>();
    inside = Layer(InteriorModule::LayerType::Interior);
    outside = Layer(InteriorModule::LayerType::Exterior);
    view->interiorView.SetValue(true);
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_FALSE(outside->activeSelf());
    engine::DestroyImmediate(inside);
    view->interiorView.SetValue(false);  // the destroyed layer has left the switch
    EXPECT_TRUE(outside->activeSelf());
    engine::DestroyImmediate(view->sceneObject());
}

TEST_F(VisualModulesTest, AnUnknownLayerTypeIsATemplateErrorAtCreation) {
    std::vector<std::string> logged;
    const int tag = 0;
    engine::Log::Subscribe(engine::HandlerKey(&tag),
                           [&logged](std::string_view message, std::string_view, engine::LogType) {
                               logged.emplace_back(message);
                           });
    Layer(static_cast<InteriorModule::LayerType>(2));
    // Unsubscribes before the assertions: ASSERT_EQ returns on failure, and the handler would then
    // keep a reference to the dead logged vector.
    engine::Log::Unsubscribe(engine::HandlerKey(&tag));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("layer type 2"), std::string::npos) << logged[0];
}

TEST_F(VisualModulesTest, EffectModuleSpawnsAtThePlaceTurnedWithItAndAttachedWhenAsked) {
    SceneObject* effectTemplate = SceneObject::Create("Sparks");
    effectTemplate->SetActive(false);
    SceneObject* place = SceneObject::Create("Nozzle");
    place->transform()->SetPosition({3, 4, 0});
    place->transform()->SetEulerAngles({0, 0, 90});
    auto* module = SceneObject::Create("Part")->AddComponent<EffectModule>();
    module->effectTemplate = effectTemplate;

    module->Spawn(place->transform());  // no effect manager: nothing
    EXPECT_EQ(place->transform()->childCount(), 0u);

    SceneObject::Create("Effects")->AddComponent<World::EffectManager>();
    // Attached first, then free, which explains the counts of 1 and 2. The free effect adds no
    // child, so child 0 of the place is the attached one in the check after the loop.
    for (const bool attach : {true, false}) {
        module->attach = attach;
        module->Spawn(place->transform());
        ASSERT_EQ(World::EffectManager::main->effects.size(), attach ? 1u : 2u);
        engine::Transform* effect = World::EffectManager::main->effects.back()->transform.Get();
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(effect->position().x, 3, 1e-5);
        EXPECT_NEAR(effect->position().y, 4, 1e-5);
        EXPECT_NEAR(effect->eulerAngles().z, 90, 1e-3);
        EXPECT_EQ(effect->parent() == place->transform(), attach);
    }
    // The attached effect was spawned right on the place, at no offset, so moving the place to x =
    // 10 must carry it to x = 10.
    place->transform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(place->transform()->GetChild(0)->position().x, 10, 1e-5) << "the attached effect moves along";
    engine::DestroyImmediate(World::EffectManager::main->sceneObject());
}

TEST_F(VisualModulesTest, FlameRandomizerDrawsWithinItsRangeAndRestsWhilePaused) {
    SceneObject* flame = SceneObject::Create("Flame");
    auto* randomizer = flame->AddComponent<FlameRandomizer>();
    randomizer->min = {0.8f, 1.0f};
    randomizer->max = {1.2f, 1.5f};
    // The scale is drawn at random, so the test asserts bounds rather than values, over twenty
    // frames. x and y have ranges of their own, and z is 0.
    for (int frame = 0; frame < 20; ++frame) {
        driver.Step();
        const engine::Vector3 scale = flame->transform()->localScale();
        EXPECT_TRUE(scale.x >= 0.8f && scale.x <= 1.2f) << scale.x;
        EXPECT_TRUE(scale.y >= 1.0f && scale.y <= 1.5f) << scale.y;
        EXPECT_EQ(scale.z, 0.0f);
    }
    engine::Time::SetTimeScale(0);
    // Taken after pausing and before stepping. Exact equality is meant: a new draw in the three
    // frames would almost surely change the scale.
    const engine::Vector3 paused = flame->transform()->localScale();
    driver.StepFrames(3);
    EXPECT_EQ(flame->transform()->localScale(), paused);
}

}  // namespace
}  // namespace Tavo
