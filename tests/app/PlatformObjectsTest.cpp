/*
 * Covers two separate things: switching scene objects on or off by platform, and keeping a blur
 * panel's source on the capture component of the active camera. The platform tests fill lists of
 * objects, by hand or from a template, and look at the active flags once the component has come
 * alive. The blur tests change the active camera through its static manager and read the binder's
 * source straight afterwards, without a frame in between.
 */
#include "src/app/BlurCapture.h"
#include "src/app/BlurSourceBinder.h"
#include "src/app/PlatformObjects.h"
#include "src/app/ShellFields.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

TEST(PlatformObjectsTest, ObjectsOfThisPlatformAreOnAndTheOthersOff) {
    engine::HeadlessDriver driver;
    struct Case {
        const char* name;
        bool startsOn;
        std::vector<PlatformType> listedUnder;  // entries that list it, in order
        bool endsOn;
    };
    // The tests run as the Mobile platform. Entries are applied in order and the last one that
    // lists an object decides, so "PC then Mobile" ends on and "Mobile then PC" ends off. An
    // object that no entry lists keeps the state it started with.
    const std::vector<Case> cases = {
        {"PC only, on in the scene", true, {PlatformType::PC}, false},
        {"Mobile only, off in the scene", false, {PlatformType::Mobile}, true},
        {"Mobile only, on", true, {PlatformType::Mobile}, true},
        {"PC then Mobile", false, {PlatformType::PC, PlatformType::Mobile}, true},
        {"Mobile then PC", true, {PlatformType::Mobile, PlatformType::PC}, false},
        {"not listed", false, {}, false},
    };
    // One entry per platform per position in the lists, in order: PC, Mobile, PC, Mobile.
    engine::SceneObject* holder = engine::SceneObject::Create("Platforms");
    // Kept inactive while the lists are filled, since the component does its switching when the
    // holder is activated further down. Active from the start, it would work on empty lists.
    holder->SetActive(false);
    auto* platforms = holder->AddComponent<PlatformObjects>();
    platforms->allPlatformSpecific = {{PlatformType::PC, {}},
                                      {PlatformType::Mobile, {}},
                                      {PlatformType::PC, {}},
                                      {PlatformType::Mobile, {}}};
    std::vector<engine::SceneObject*> objects;
    for (const Case& c : cases) {
        engine::SceneObject* object = engine::SceneObject::Create(c.name);
        object->SetActive(c.startsOn);
        objects.push_back(object);
        // For "Mobile then PC" the search takes entry 1, moves on to 2 and finds PC there, so the
        // Mobile entry is applied first. "PC then Mobile" takes entries 0 and 1. A new case needs
        // its platforms to occur in its own order among the four entries.
        size_t next = 0;  // entries are used in order, so a later listing comes from a later entry
        for (PlatformType platform : c.listedUnder) {
            while (platforms->allPlatformSpecific[next].platformType != platform) ++next;
            platforms->allPlatformSpecific[next++].affiliatedGameObject.push_back(object);
        }
    }
    holder->SetActive(true);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(objects[i]->activeSelf(), cases[i].endsOn) << cases[i].name;
}

TEST(PlatformObjectsTest, ATemplateNamesItsPlatformsAndObjects) {
    // The template names the component and its fields as text, so they have to be registered
    // before it is loaded.
    ShellFields::Register();
    engine::HeadlessDriver driver;
    engine::SceneObject* original = engine::TemplateLoader::LoadText(R"({
        "components": [{"type": "PlatformObjects", "fields": {"allPlatformSpecific": [
            {"platformType": "PC", "affiliatedGameObject": ["Keys"]},
            {"platformType": "Mobile", "affiliatedGameObject": ["Touch"]}]}}],
        "children": [{"name": "Keys"}, {"name": "Touch", "active": false}]})",
                                                                     "Menu", "Menu");
    ASSERT_NE(original, nullptr);
    // The checks look at the children of the copy, so the object references in the lists must lead
    // to the copied "Keys" and "Touch" and not to those of the original.
    engine::SceneObject* menu = engine::CloneObject(*original);
    ASSERT_EQ(menu->transform()->childCount(), 2u);
    EXPECT_FALSE(menu->transform()->GetChild(0)->sceneObject()->activeSelf())
        << "the PC keys are switched off";
    EXPECT_TRUE(menu->transform()->GetChild(1)->sceneObject()->activeSelf()) << "the touch controls on";
}

class BlurSourceBinderTest : public ::testing::Test {
protected:
    BlurSourceBinderTest() {
        engine::SceneObject::Create("Cameras")->AddComponent<Cameras::ActiveCameraManager>();
        world = Camera("World", true);
        map = Camera("Map", true);
        plain = Camera("Plain", false);
    }

    Cameras::CameraManager* Camera(const char* name, bool withCapture) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        // A camera made without this component has no capture to offer, which is the case the
        // plain camera stands for.
        if (withCapture) object->AddComponent<BlurCapture>();
        return object->AddComponent<Cameras::CameraManager>();
    }
    static BlurCapture* CaptureOf(Cameras::CameraManager* camera) {
        return camera->GetComponent<BlurCapture>();
    }

    BlurSourceBinder* StartBinder() {
        auto* binder = engine::SceneObject::Create("Panel")->AddComponent<BlurSourceBinder>();
        // The binder takes its first source when it starts, which happens in this step. A test
        // that wants a source at once sets the camera beforehand.
        driver.Step();
        return binder;
    }

    engine::HeadlessDriver driver;
    Cameras::CameraManager* world = nullptr;
    Cameras::CameraManager* map = nullptr;
    Cameras::CameraManager* plain = nullptr;
};

TEST_F(BlurSourceBinderTest, TheSourceFollowsTheActiveCamera) {
    Cameras::ActiveCameraManager::SetCamera(world);
    BlurSourceBinder* binder = StartBinder();
    EXPECT_EQ(binder->source.Get(), CaptureOf(world)) << "bound at once when it starts";

    Cameras::ActiveCameraManager::SetCamera(map);
    // No step is needed: the binder hears of the change inside the call that sets the camera.
    EXPECT_EQ(binder->source.Get(), CaptureOf(map));

    Cameras::ActiveCameraManager::SetCamera(nullptr);
    EXPECT_EQ(binder->source.Get(), CaptureOf(map)) << "no camera keeps the previous source";

    Cameras::ActiveCameraManager::SetCamera(world);
    // Losing the camera does not make the binder choose another source. The source reads as null
    // because the component it referred to no longer exists.
    engine::DestroyImmediate(world->sceneObject());  // the active camera goes: also no camera
    EXPECT_EQ(binder->source.Get(), nullptr) << "its capture component went with it";
    Cameras::ActiveCameraManager::SetCamera(map);
    EXPECT_EQ(binder->source.Get(), CaptureOf(map));

    // Unlike having no camera, which keeps the old source, an existing camera without a capture
    // component clears it.
    Cameras::ActiveCameraManager::SetCamera(plain);
    EXPECT_EQ(binder->source.Get(), nullptr) << "a camera without a capture component gives none";
}

TEST_F(BlurSourceBinderTest, AGoneBinderIsNoLongerCalled) {
    BlurSourceBinder* binder = StartBinder();
    // The reference notices the destruction, while the plain pointer would go stale. The assertion
    // makes sure the binder is really gone before the camera changes.
    engine::Ref<BlurSourceBinder> alive(binder);
    engine::DestroyImmediate(binder->sceneObject());
    ASSERT_FALSE(alive);
    Cameras::ActiveCameraManager::SetCamera(map);  // must not reach the destroyed binder
    EXPECT_EQ(Cameras::ActiveCameraManager::Camera(), map);
}

}  // namespace
}  // namespace Tavo
