/*
 * Builds small scenes of sprites and cameras, steps a headless driver and checks what the recorder
 * noted: which objects were drawn, in what order, in which pass and with what matrices. Sprites
 * come from one fixture helper that takes the sort keys as plain data, so a test states its keys
 * and then the expected names. The sorting layers are set up before the sprites that use them,
 * because giving a renderer an unknown layer name adds that layer. The recorded passes are those
 * of the latest frame, while the frame count keeps growing.
 */
#include "RenderTestScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/RenderFields.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::SpriteRenderer;

namespace {

// One sprite given as its sort keys. A larger z is farther away: the camera sees z = 0 at distance
// 10, so z = 5 lies at 15 and z = -1 at 9.
struct Drawn {
    const char* name;
    const char* layer;
    int order;
    int queue;
    float z;
};

struct OrderCase {
    const char* what;
    std::vector<Drawn> objects;  // created in this order
    std::vector<std::string> expected;
};

}  // namespace

// The driver, recorder, graphics and camera helper come from the base scene; this adds sprites
// whose sort keys are all explicit.
class DrawOrder : public RenderTestScene {
protected:
    // The renderer is added here, so calling this in sequence also fixes the order that breaks
    // ties between equal keys.
    SpriteRenderer* MakeSprite(const Drawn& d) {
        auto* object = SceneObject::Create(d.name);
        object->transform()->SetPosition({0, 0, d.z});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Create(engine::Texture::white()));
        sprite->SetSortingLayerName(d.layer);
        sprite->SetSortingOrder(d.order);
        // The reference matters: operator[] puts a null pointer in the map for a new queue, and
        // the assignment below fills that same entry. Three sprites with queue 3000 therefore
        // share one material.
        auto& material = materials[d.queue];
        if (!material) {
            material = engine::Material::Create();
            material->SetRenderQueue(d.queue);
        }
        sprite->SetSharedMaterial(material);
        return sprite;
    }

    // GoogleTest builds a new fixture for each test, so this starts empty every time.
    std::map<int, std::shared_ptr<engine::Material>> materials;  // one shared material per queue
};

// The sort keys, strongest first: opaque before transparent; then sorting layer, order in layer,
// render queue, far to near; ties keep the order the renderers were enabled in.
TEST_F(DrawOrder, FollowsLayerThenOrderThenQueueThenDistance) {
    // The weaker keys are set to contradict the expected result. In the first case, order alone
    // would give top (-5), default (50), back (99), the reverse of what the layers demand. In the
    // opaque case, opaque1000 has order 9 and opaque2000 order 0 on the same layer, yet opaque1000
    // comes first: among opaque draws the queue outranks the order in layer.
    const OrderCase cases[] = {
        {"layer beats order and creation",
         {{"top", "Top", -5, 3000, 0},
          {"default", "Default", 50, 3000, 0},
          {"back", "Background", 99, 3000, 0}},
         {"back", "default", "top"}},
        {"order within a layer",
         {{"o2", "Default", 2, 3000, 0}, {"o-1", "Default", -1, 3000, 0}, {"o0", "Default", 0, 3000, 0}},
         {"o-1", "o0", "o2"}},
        {"queue within one order",
         {{"q3100", "Default", 0, 3100, 0},
          {"q3000", "Default", 0, 3000, 0},
          {"q3050", "Default", 0, 3050, 0}},
         {"q3000", "q3050", "q3100"}},
        {"far before near for equal keys",
         {{"near", "Default", 0, 3000, -1},
          {"far", "Default", 0, 3000, 5},
          {"middle", "Default", 0, 3000, 2}},
         {"far", "middle", "near"}},
        {"ties keep creation order",
         {{"first", "Default", 0, 3000, 0},
          {"second", "Default", 0, 3000, 0},
          {"third", "Default", 0, 3000, 0}},
         {"first", "second", "third"}},
        {"opaque queues first, by queue, whatever their layer",
         {{"transparent", "Background", 0, 3000, 0},
          {"opaque2000", "Top", 0, 2000, 0},
          {"opaque1000", "Top", 9, 1000, 0}},
         {"opaque1000", "opaque2000", "transparent"}},
        {"queue only decides inside one layer and order",
         {{"highQueueBack", "Background", 0, 3500, 0}, {"lowQueueTop", "Top", 0, 3001, 0}},
         {"highQueueBack", "lowQueueTop"}},
    };
    // Must come before any sprite is made. Otherwise the first case would meet "Top" before
    // "Background" and add them in that order, with "Background" uppermost.
    engine::SortingLayers::SetOrder({"Background", "Default", "Top"});
    MakeCamera();
    for (const OrderCase& c : cases) {
        std::vector<SceneObject*> made;
        for (const Drawn& d : c.objects) made.push_back(MakeSprite(d)->sceneObject());
        driver.Step();
        ASSERT_EQ(recorder->passes().size(), 1u) << c.what;
        EXPECT_EQ(DrawnNames(), c.expected) << c.what;
        // The camera stays for the next case but the sprites must go at once, or they would turn
        // up in its list of names.
        for (SceneObject* o : made) engine::DestroyImmediate(o);
    }
}

// Passes of many draws are sorted in runs that are then merged: across run edges, equal keys still keep
// the order the renderers were enabled in, as a stable sort by key would leave them.
TEST_F(DrawOrder, ManyDrawsSortAsAStableSortByKey) {
    MakeCamera();
    for (const int count : {16, 17, 75, 130}) {
        std::vector<std::pair<int, std::string>> made;  // sorting order, name; in creation order
        std::vector<SceneObject*> objects;
        for (int i = 0; i < count; ++i) {
            // Spreads equal keys apart: i = 0 to 4 gives -2, 0, 2, -1, 1, and then the cycle
            // repeats. With 16 draws, order -2 falls on s0, s5, s10 and s15.
            made.emplace_back((i * 7) % 5 - 2, "s" + std::to_string(i));
            // The name points into the string just stored, which the next emplace_back may move,
            // so the temporary description lasts only for this statement.
            objects.push_back(MakeSprite({made.back().second.c_str(), "Default", made.back().first, 3000, 0})
                                  ->sceneObject());
        }
        driver.Step();
        // Compares the order alone. Comparing whole pairs would break ties by name and put "s10"
        // before "s5", which is not creation order.
        std::stable_sort(made.begin(), made.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> expected;
        for (const auto& [order, name] : made) expected.push_back(name);
        EXPECT_EQ(DrawnNames(), expected) << count << " draws";
        for (SceneObject* o : objects) engine::DestroyImmediate(o);
    }
}

TEST_F(DrawOrder, ReorderingLayersTakesEffectForExistingRenderers) {
    engine::SortingLayers::SetOrder({"A", "B"});
    MakeCamera();
    // Created first but expected second, so creation order cannot produce the first result by
    // luck.
    MakeSprite({"onB", "B", 0, 3000, 0});
    MakeSprite({"onA", "A", 0, 3000, 0});
    driver.Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"onA", "onB"}));
    // Only the layer list changes between the two steps. The renderers are not touched, so a rank
    // remembered from the first frame would fail the second check.
    engine::SortingLayers::SetOrder({"B", "A"});
    driver.Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"onB", "onA"}));
}

TEST_F(DrawOrder, UnknownLayerNamesAreAddedOnTop) {
    engine::SortingLayers::SetOrder({"Background", "Default"});
    MakeCamera();
    // "Map" is not in the list above, so naming it here appends it after "Default". Its order of
    // -10 against 10 would put it first if both were on one layer.
    MakeSprite({"new", "Map", -10, 3000, 0});
    MakeSprite({"default", "Default", 10, 3000, 0});
    driver.Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"default", "new"}));
}

// What a camera leaves out: other layers, hidden objects, disabled renderers, things outside its view.
TEST_F(DrawOrder, CamerasDrawOnlyWhatTheySee) {
    engine::Camera* camera = MakeCamera();
    // Bits 0 and 5, a mask of 33. A new object is on layer 0, so the first sprite needs no
    // SetLayer call.
    camera->SetCullingMask(1 << 0 | 1 << 5);
    MakeSprite({"layer0", "Default", 0, 3000, 0});
    MakeSprite({"layer5", "Default", 1, 3000, 0})->sceneObject()->SetLayer(5);
    MakeSprite({"layer6", "Default", 2, 3000, 0})->sceneObject()->SetLayer(6);
    MakeSprite({"inactive", "Default", 3, 3000, 0})->sceneObject()->SetActive(false);
    MakeSprite({"disabled", "Default", 4, 3000, 0})->SetEnabled(false);
    MakeSprite({"offscreen", "Default", 5, 3000, 0})->transform()->SetPosition({100, 0, 0});
    // The camera stands at z = -10 looking towards larger z, so this is 10 units behind it and the
    // next sprite is 2010 ahead.
    MakeSprite({"behind", "Default", 6, 3000, -20});
    MakeSprite({"beyondFar", "Default", 7, 3000, 2000});
    driver.Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"layer0", "layer5"}));
}

TEST_F(DrawOrder, CamerasRenderInDepthOrderIntoTheirTargets) {
    // Created first with the greater depth, so the expected order of passes can come only from
    // depth, not from creation.
    engine::Camera* high = MakeCamera("high");
    high->SetDepth(5);
    engine::Camera* low = MakeCamera("low");
    low->SetDepth(-1);
    auto target = engine::RenderTarget::Create(64, 32);
    low->SetTargetTexture(target);
    low->SetBackgroundColor(engine::Color(0, 1, 0, 1));
    MakeSprite({"s", "Default", 0, 3000, 0});
    driver.Step();
    // Stops the test here if a pass is lacking, since the checks below index both.
    ASSERT_EQ(recorder->passes().size(), 2u);
    EXPECT_EQ(recorder->passes()[0].pass.camera, low);
    EXPECT_EQ(recorder->passes()[0].pass.target, target.get());
    EXPECT_EQ(recorder->passes()[0].pass.width, 64);
    EXPECT_EQ(recorder->passes()[1].pass.camera, high);
    EXPECT_EQ(recorder->passes()[1].pass.target, nullptr);
    EXPECT_EQ(recorder->passes()[1].pass.width, engine::Display::width());
    // Headless read-backs show the clear colour, sized like the target.
    const auto pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u);
    EXPECT_EQ(pixels[0], (engine::Color32{0, 255, 0, 255}));
}

TEST_F(DrawOrder, DisabledCameraRendersOnlyOnDemand) {
    engine::Camera* camera = MakeCamera("icon");
    camera->SetEnabled(false);
    MakeSprite({"s", "Default", 0, 3000, 0});
    driver.Step();
    EXPECT_TRUE(recorder->passes().empty());
    // Draws straight away, with no further step and without enabling the camera.
    camera->Render();
    ASSERT_EQ(recorder->passes().size(), 1u);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"s"}));
}

// With every-frame drawing off the frames run undrawn; a picture asked for draws what stands now, and
// switching it back on draws each frame again.
TEST_F(DrawOrder, FramesGoUndrawnWhileEveryFrameDrawingIsOff) {
    MakeCamera();
    SpriteRenderer* sprite = MakeSprite({"s", "Default", 0, 3000, 0});
    driver.Step();
    ASSERT_EQ(recorder->frameCount(), 1);
    graphics->SetDrawsEveryFrame(false);
    EXPECT_FALSE(graphics->drawsEveryFrame());
    driver.StepFrames(3);
    EXPECT_EQ(recorder->frameCount(), 1);
    // Moved while no frames are drawn, so the picture below shows whether the transform is read
    // afresh or left from the last drawn frame.
    sprite->transform()->SetPosition({0.5f, 0, 0});
    graphics->RenderFrame();
    EXPECT_EQ(recorder->frameCount(), 2);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"s"}));
    // Row 0, column 3 of the model matrix holds the x translation.
    EXPECT_FLOAT_EQ(recorder->passes()[0].draws[0].model(0, 3), 0.5f) << "drawn where it stands now";
    graphics->SetDrawsEveryFrame(true);
    driver.StepFrames(2);
    // One first frame, one asked for and two stepped make 4; the three undrawn steps added
    // nothing.
    EXPECT_EQ(recorder->frameCount(), 4);
}

TEST_F(DrawOrder, EachDrawCarriesItsCameraMatricesAndSpriteImage) {
    engine::Camera* camera = MakeCamera();
    SpriteRenderer* sprite = MakeSprite({"s", "Default", 0, 3000, 0});
    auto image = engine::Texture::Create(4, 4);
    // Replaces the white texture the helper gave, so the pointer check below can match only this
    // image.
    sprite->SetSprite(engine::Sprite::Create(image));
    driver.Step();
    ASSERT_EQ(recorder->passes().size(), 1u);
    ASSERT_EQ(recorder->passes()[0].draws.size(), 1u);
    const engine::DrawCall& d = recorder->passes()[0].draws[0];
    EXPECT_EQ(d.mainTexture, image.get());
    EXPECT_EQ(d.view, camera->worldToCameraMatrix());
    EXPECT_EQ(d.projection, camera->projectionMatrix());
    EXPECT_FLOAT_EQ(d.distance, 10.0f);
}

TEST_F(DrawOrder, OverlayHandlersDrawAfterTheCameras) {
    MakeCamera();
    MakeSprite({"s", "Default", 0, 3000, 0});
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    auto material = engine::Material::Create();
    // The handler captures the mesh and material by reference and runs inside the step below. It
    // is keyed so that it can be removed before those locals go out of scope.
    graphics->onRenderOverlay += engine::Handler<>::Keyed(engine::HandlerKey(this), [&] {
        graphics->DrawMeshNow(*mesh, 0, *material, nullptr, engine::Matrix4x4::Identity(),
                              engine::Matrix4x4::Identity(), engine::Matrix4x4::Identity());
    });
    driver.Step();
    ASSERT_EQ(recorder->passes().size(), 2u);
    EXPECT_EQ(recorder->passes()[1].pass.camera, nullptr);
    // Clearing nothing keeps the cameras' picture underneath the overlay.
    EXPECT_EQ(recorder->passes()[1].pass.clear, engine::CameraClearFlags::Nothing);
    EXPECT_EQ(DrawnNames(1), (std::vector<std::string>{"<immediate>"}));
    graphics->onRenderOverlay.Remove(engine::HandlerKey(this));
}

// A template names its layer; the layer's number must come with it, or the copy draws on "Default".
TEST_F(DrawOrder, ATemplatesSortingLayerIsResolvedWhenTheTemplateIsRead) {
    engine::RenderFields::Register();
    engine::SortingLayers::SetOrder({"Background", "Default", "Front"});
    MakeCamera();
    std::vector<std::string> warnings;
    auto read = [&](const std::string& name, const std::string& layer, int order) {
        // For "Front" and -5 the fields read {"sortingLayerName": "Front", "sortingOrder": -5}.
        // The layer is pasted in unescaped, so it must not contain quotes or backslashes.
        const std::string text =
            R"({"components": [{"type": "SpriteRenderer", "fields": {"sortingLayerName": ")" + layer +
            R"(", "sortingOrder": )" + std::to_string(order) + "}}]}";
        return engine::TemplateLoader::LoadText(text, name + ".template.json", name, &warnings);
    };
    auto live = [&](SceneObject* original) {
        auto* copy = engine::CloneObject(*original);
        auto* sprite = copy->GetComponent<SpriteRenderer>();
        // The template text names neither sprite nor material, so each copy is given both before
        // it is drawn.
        sprite->SetSprite(engine::Sprite::Create(engine::Texture::white()));
        // at() throws if the queue has no material yet, so a sprite with queue 3000 must be made
        // before the first call.
        sprite->SetSharedMaterial(materials.at(3000));
        return sprite;
    };
    MakeSprite({"default", "Default", 10, 3000, 0});
    SceneObject* front = read("front", "Front", -5);
    SceneObject* back = read("back", "Background", 50);
    ASSERT_TRUE(front && back);
    EXPECT_TRUE(warnings.empty());
    SpriteRenderer* frontCopy = live(front);
    SpriteRenderer* backCopy = live(back);
    EXPECT_EQ(frontCopy->sortingLayerID(), *engine::SortingLayers::Find("Front"));
    EXPECT_EQ(backCopy->sortingLayerName(), "Background");
    driver.Step();
    // Orders -5, 10 and 50 would give front, default, back if all three were on one layer. Each
    // name appears once, so the templates themselves are not drawn.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"back", "default", "front"}));

    // A name no layer has: one error naming the template, and the copy draws on "Default".
    SceneObject* unknown = read("misspelt", "Frnot", 0);
    ASSERT_TRUE(unknown);
    // The list is shared by all reads and was empty before this one, so the single entry belongs
    // to the misspelt template.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("misspelt.template.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Frnot"), std::string::npos) << warnings[0];
    SpriteRenderer* unknownCopy = live(unknown);
    EXPECT_EQ(unknownCopy->sortingLayerID(), 0);
    EXPECT_EQ(unknownCopy->sortingLayerName(), "Default");
    // Unlike SetSortingLayerName, which adds a name it does not know.
    EXPECT_FALSE(engine::SortingLayers::Find("Frnot")) << "reading adds no layer";
}
