/*
 * Checks how layer names become render queues and depths, and how those values reach materials.
 * The manager turns a layer's place in its list into a band of queues and a slice of depth, and
 * keeps one material copy per base and queue. A setter looks up its layer there, or uses its own
 * numbers, and writes the result to a renderer's material. The tests fill in a setter's fields
 * first and step the driver afterwards, so that the step applies them.
 */
#include "src/parts/rendering/RenderSortingManager.h"

#include "src/parts/rendering/SortingSetter.h"
#include "tests/parts/rendering/MeshFixture.h"

#include "engine/core/Destroy.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/materials/Shader.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

class RenderSortingManagerTest : public testing::MeshFixture {};

TEST_F(RenderSortingManagerTest, LayersListedFirstGetTheHighestQueuesAndDepthSlices) {
    const RenderSortingManager* manager = Manager({"A", "B", "C"});
    EXPECT_EQ(RenderSortingManager::main.Get(), manager);
    // Queues rise from 3000 in steps of 50, counted from the last layer: with three layers A gets
    // 3000 + 2 * 50 = 3100. An unlisted name falls back to 3000, the same queue as the last layer.
    EXPECT_EQ(manager->GetRenderQueue("A"), 3100);
    EXPECT_EQ(manager->GetRenderQueue("B"), 3050);
    EXPECT_EQ(manager->GetRenderQueue("C"), 3000);
    EXPECT_EQ(manager->GetRenderQueue("Unlisted"), 3000);
    // Depth is (layers below + depth clamped to 0..1) / layer count, so A at 0.5 gives (2 + 0.5) /
    // 3. The top of C and the bottom of B meet at 1 / 3. An unlisted layer has no slice and
    // returns the depth as given.
    EXPECT_FLOAT_EQ(manager->GetGlobalDepth(0.5f, "A"), 2.5f / 3.0f);
    EXPECT_FLOAT_EQ(manager->GetGlobalDepth(2.0f, "C"), 1.0f / 3.0f) << "clamped to the layer's slice";
    EXPECT_FLOAT_EQ(manager->GetGlobalDepth(-1.0f, "B"), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(manager->GetGlobalDepth(0.5f, "Unlisted"), 0.5f);
}

TEST_F(RenderSortingManagerTest, OneMaterialCopyPerBaseMaterialAndQueue) {
    RenderSortingManager* manager = Manager({"A", "B", "C"});
    const auto first = manager->GetPartMaterial(3100);
    ASSERT_TRUE(first);
    EXPECT_EQ(manager->GetPartMaterial(3100), first);
    EXPECT_NE(first, loader->partMaterial) << "the base stays as it is";
    EXPECT_EQ(first->renderQueue(), 3100);
    // The name carries the queue's offset from 3000, here 100, and the copy's instance id.
    EXPECT_EQ(first->name(), "PartModel 100 " + std::to_string(first->instanceId()));

    const auto model = manager->GetPartModelMaterial(3100, false);
    const auto normals = manager->GetPartModelMaterial(3100, true);
    EXPECT_NE(model, first);
    EXPECT_NE(normals, model);
    EXPECT_EQ(manager->GetPartModelMaterial(3100, true), normals);
    EXPECT_EQ(manager->GetPartMaterial(3050)->name().rfind("PartModel 50 ", 0), 0u);

    // Queue 3000 has not been requested yet, so no cached copy can hide the missing loader.
    Base::partsLoader = nullptr;
    EXPECT_FALSE(manager->GetPartMaterial(3000)) << "no loader, no material";
}

TEST_F(RenderSortingManagerTest, EveryQueueOfADimmedLayerDrawsDarkerAndOnlyThose) {
    RenderSortingManager* manager = Manager({"A", "B", "C"});
    manager->dimmedLayers = {"B"};
    const float base = loader->partMaterial->GetFloat("_Brightness");
    const float baseModel = loader->partModelMaterialNormals->GetFloat("_Brightness");
    // Layer B owns the whole band from 3050 to 3099, so the cases take both of its ends and the
    // queues just outside them.
    const struct {
        int queue;
        bool dimmed;
    } cases[] = {{3050, true}, {3099, true}, {3049, false}, {3100, false}, {3000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        const float dim = RenderSortingManager::kDimmedBrightness;
        EXPECT_FLOAT_EQ(manager->GetPartMaterial(c.queue)->GetFloat("_Brightness"), c.dimmed ? dim : base);
        EXPECT_FLOAT_EQ(manager->GetPartModelMaterial(c.queue, true)->GetFloat("_Brightness"),
                        c.dimmed ? dim : baseModel);
    }
    EXPECT_FLOAT_EQ(loader->partMaterial->GetFloat("_Brightness"), base) << "the base stays as it is";
}

class SortingSetterTest : public testing::MeshFixture {
protected:
    SortingSetter* Setter(SortingMode mode) {
        SceneObject* object = SceneObject::Create("Sprite");
        renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSharedMaterial(shared);
        auto* setter = object->AddComponent<SortingSetter>();
        setter->sortingMode = mode;
        setter->depth = 0.4f;
        setter->renderQueue = 3200;
        setter->selectedLayer = "B";
        return setter;
    }

    std::shared_ptr<engine::Material> shared = engine::Material::Create();
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(SortingSetterTest, EachModeWritesItsValuesIntoTheRenderersOwnCopy) {
    struct Case {
        SortingMode mode;
        bool withManager;
        int queue;
        float depth;  // -1: not written
    };
    const Case cases[] = {
        {SortingMode::DepthOnly, false, 3000, 0.4f},
        {SortingMode::AbsoluteDepth_AndQueue, false, 3200, 0.4f},
        {SortingMode::QueueOnly, false, 3200, -1.0f},
        {SortingMode::RelativeDepth_AndQueue, true, 3050, 1.4f / 3.0f},
        {SortingMode::RelativeDepth_AndQueue, false, 3000, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RenderSortingManager* manager = c.withManager ? Manager({"A", "B", "C"}) : nullptr;
        Setter(c.mode);
        driver.Step();
        const auto& own = renderer->sharedMaterial();
        EXPECT_NE(own, shared) << "others sharing the material keep theirs";
        EXPECT_EQ(own->renderQueue(), c.queue);
        if (c.depth < 0.0f)
            EXPECT_FALSE(own->values().Has(engine::Shader::PropertyToID("_Depth")));
        else
            EXPECT_FLOAT_EQ(own->GetFloat("_Depth"), c.depth);
        // The cases share this one material, so a write to it would carry over into the next case.
        EXPECT_EQ(shared->renderQueue(), 3000);
        // The last case has to find no manager, so the one from the case before it is removed at
        // once.
        if (manager) engine::DestroyImmediate(manager->sceneObject());
    }
}

TEST_F(SortingSetterTest, ARelativeSetterAsksItsOwnManagerFirstAndCanChangeTheSharedMaterial) {
    Manager({"A", "B", "C"});
    RenderSortingManager* own = Manager({"B", "C"});
    // With main cleared, the layers can come only from the setter's own manager. B gets queue 3050
    // from either list, so it is the depth that tells them apart: (1 + 0.4) / 2 with two layers,
    // against 1.4 / 3 with three.
    RenderSortingManager::main = nullptr;
    SortingSetter* setter = Setter(SortingMode::RelativeDepth_AndQueue);
    setter->manager = own;
    setter->setSharedMaterial = true;
    EXPECT_EQ(setter->GetLayers(), (std::vector<std::string>{"B", "C"}));
    driver.Step();
    EXPECT_EQ(renderer->sharedMaterial(), shared);
    EXPECT_EQ(shared->renderQueue(), 3050);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Depth"), 1.4f / 2.0f);
    setter->manager = nullptr;
    EXPECT_TRUE(setter->GetLayers().empty());
}

}  // namespace
}  // namespace Tavo
