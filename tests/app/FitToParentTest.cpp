/*
 * Checks the scale FitToParent gives a child of 100 by 50 in a parent of 400 by 200. Add attaches
 * the component with its settings and runs a frame, and Scale reads the result. One test goes
 * through axes, padding and cap in a table; the other resizes the parent between frames.
 */
#include "src/app/FitToParent.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tavo {
namespace {

class FitToParentTest : public ::testing::Test {
protected:
    // Both axes have the ratio 4 at first, so a different result comes from the padding, the cap
    // or a resized parent.
    FitToParentTest() {
        auto* parentObject = engine::SceneObject::Create("Parent");
        parent = engine::RectTransform::GetOrAdd(*parentObject);
        parent->SetSizeDelta({400, 200});
        child = engine::SceneObject::Create("Child", parentObject->transform());
        engine::RectTransform::GetOrAdd(*child)->SetSizeDelta({100, 50});
    }

    // The child is inactive while the fields are set, so the component first becomes active with
    // its final settings. The step then lets it fit once.
    FitToParent* Add(bool horizontal, bool vertical, float padding, float maxScale) {
        child->SetActive(false);
        auto* fit = child->AddComponent<FitToParent>();
        fit->horizontal = horizontal;
        fit->vertical = vertical;
        fit->horizontalPadding = padding;
        fit->maxScale = maxScale;
        child->SetActive(true);
        driver.Step();
        return fit;
    }
    // Reads x alone; the table test checks y and z itself.
    float Scale() const { return child->transform()->localScale().x; }

    engine::HeadlessDriver driver;
    engine::RectTransform* parent = nullptr;
    engine::SceneObject* child = nullptr;
};

TEST_F(FitToParentTest, ScalesUniformlyToTheTighterFittedAxis) {
    // As a cap, infinity is above every ratio and so changes none.
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        bool horizontal;
        bool vertical;
        float padding;
        float maxScale;
        float scale;
    };
    // Padding counts on both sides: 50 leaves 300 of the width, and 3 is tighter than the 4
    // upwards. The padding of 150 would give (400 - 300) / 100 = 1 if it wrongly counted for the
    // height.
    const Case cases[] = {
        {"both axes", true, true, 0, kNoLimit, 4},  // across 400 / 100, up 200 / 50
        {"across only", true, false, 0, kNoLimit, 4},
        {"up only, whatever the widths", false, true, 0, kNoLimit, 4},
        {"padding narrows the width", true, true, 50, kNoLimit, 3},  // (400 - 100) / 100
        {"padding is across only", false, true, 150, kNoLimit, 4},
        {"capped", true, true, 0, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        // Several cases expect 4 in a row, so the scale goes back to 1 to keep an earlier result
        // from passing for a new one.
        child->transform()->SetLocalScale({1, 1, 1});
        Add(c.horizontal, c.vertical, c.padding, c.maxScale);
        EXPECT_FLOAT_EQ(Scale(), c.scale) << c.name;
        EXPECT_FLOAT_EQ(child->transform()->localScale().y, c.scale) << c.name;
        EXPECT_FLOAT_EQ(child->transform()->localScale().z, 1) << c.name;
        // Removed at once, so that the next case doesn't run with two components on the same
        // child.
        engine::DestroyImmediate(child->GetComponent<FitToParent>());
    }
}

TEST_F(FitToParentTest, FollowsTheParentAtTheEndOfEveryFrameUnlessNoAxisIsFitted) {
    Add(false, true, 0, std::numeric_limits<float>::infinity());
    // The height is now 100 / 50 = 2 times the child's, and one more frame must be enough to
    // follow it.
    parent->SetSizeDelta({400, 100});
    driver.Step();
    EXPECT_FLOAT_EQ(Scale(), 2);

    // The horizontal axis was off from the start, so now none is fitted. The new height would give
    // 400 / 50 = 8, but the scale stays at the last 2.
    child->GetComponent<FitToParent>()->vertical = false;
    parent->SetSizeDelta({400, 400});
    driver.Step();
    EXPECT_FLOAT_EQ(Scale(), 2);
}

}  // namespace
}  // namespace Tavo
