/*
 * Checks that a component with a selected sorting layer gives its graphic a material whose depth
 * and render queue match what the sorting manager reports for that layer. Layers and names are set
 * before the single driver step, and the material is read after it.
 */
#include "src/builds/SortedUIGraphic.h"

#include "src/parts/rendering/RenderSortingManager.h"

#include "engine/core/SceneObject.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/Image.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TEST(SortedUIGraphic, TakesTheTopOfItsLayersDepthSliceAndItsQueue) {
    engine::HeadlessDriver driver;
    auto* sorting = engine::SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
    sorting->layers = {"Top", "Rockets", "Back"};
    auto* object = engine::SceneObject::Create("Label");
    auto* image = object->AddComponent<engine::Image>();
    auto* sorted = object->AddComponent<SortedUIGraphic>();
    sorted->selectedLayer = "Rockets";
    auto* bare = engine::SceneObject::Create("No graphic")->AddComponent<SortedUIGraphic>();
    bare->selectedLayer = "Top";
    driver.Step();

    ASSERT_TRUE(image->material());
    EXPECT_EQ(image->material()->GetFloat("_Depth"), sorting->GetGlobalDepth(1, "Rockets"));
    // Rockets is the second of three layers, so its slice runs from 1/3 to 2/3 and the top is 2/3.
    EXPECT_EQ(image->material()->GetFloat("_Depth"), 2.0f / 3.0f);
    EXPECT_EQ(image->material()->renderQueue(), sorting->GetRenderQueue("Rockets"));
    EXPECT_EQ(image->material()->renderQueue(), 3050);
}

}  // namespace
}  // namespace Tavo
