/*
 * Checks how a follower sizes its own rectangle from other rectangles, and how a group evens out
 * several followers. The helpers build plain rectangles as references and a follower whose fields
 * are filled in before it wakes. A follower computes its size on activation and again when its
 * offset or minimum changes, while the group's common size needs frames to pass. The last test
 * brings the same fields in through a template and a clone.
 */
#include "src/ui/InterfaceFields.h"
#include "src/ui/layout/SizeFollower.h"
#include "src/ui/layout/SizeSyncGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

RectTransform* MakeRect(const std::string& name, Vector2 size) {
    auto* rect = SceneObject::Create(name)->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// A follower on a rectangle of `start` size; its fields are set before it is created, as a template does.
SizeFollower* MakeFollower(Vector2 start, const std::function<void(SizeFollower&)>& set) {
    SceneObject* object = SceneObject::Create("Follower");
    // The object stays inactive while its fields are filled in, so the follower does not compute a
    // size from empty lists.
    object->SetActive(false);
    object->AddComponent<RectTransform>()->SetSizeDelta(start);
    auto* follower = object->AddComponent<SizeFollower>();
    set(*follower);
    // Activation makes the follower compute and apply its first size, so a caller can check the
    // result without stepping the driver.
    object->SetActive(true);
    return follower;
}

// Reads the size really applied to the rectangle, which can differ from the follower's own
// currentSize when a group is set.
Vector2 SizeOf(const SizeFollower& follower) {
    return RectTransform::Of(follower.transform())->sizeDelta();
}

class SizeFollowerTest : public ::testing::Test {
protected:
    void SetUp() override { InterfaceFields::Register(); }
    engine::HeadlessDriver driver;
};

TEST_F(SizeFollowerTest, SizeComesFromTheReferencesOffsetAndMinimum) {
    RectTransform* wide = MakeRect("Wide", {200, 10});
    RectTransform* narrow = MakeRect("Narrow", {120, 90});
    struct Case {
        const char* name;
        std::vector<RectTransform*> horizontal;
        std::vector<RectTransform*> vertical;
        float scale;
        Vector2 offset;
        Vector2 minimum;
        // Size of the follower's rectangle before it wakes; it matters on an axis without
        // references, where the current size is the input.
        Vector2 start;
        Vector2 expected;
    };
    // On an axis with references the size is the largest of reference * scale, plus the offset,
    // raised to the minimum. First case: 200 * 0.5 + 10 = 110, below 150, so the width is 150. An
    // axis without references keeps its current size, raised to the minimum, and ignores the
    // offset. When both lists are empty the size does not stay: 40 x 40 drops to 0 x 0 despite the
    // offset of 5.
    const Case cases[] = {
        {"the minimum wins the width, the current height stays",
         {wide},
         {},
         0.5f,
         {10, 0},
         {150, 30},
         {0, 50},
         {150, 50}},
        {"the current height is raised to the minimum",
         {wide},
         {},
         0.5f,
         {10, 0},
         {150, 30},
         {0, 20},
         {150, 30}},
        {"the largest reference plus the offset", {narrow, wide}, {}, 1, {10, 0}, {0, 0}, {0, 5}, {210, 5}},
        {"width from one list, height from the other",
         {wide},
         {narrow},
         1,
         {1, 2},
         {0, 0},
         {7, 7},
         {201, 92}},
        {"only vertical: the current width stays", {}, {narrow}, 2, {0, 0}, {0, 0}, {33, 0}, {33, 180}},
        {"no references and no minimum shrinks to nothing", {}, {}, 1, {5, 5}, {0, 0}, {40, 40}, {0, 0}},
    };
    for (const Case& c : cases) {
        SizeFollower* follower = MakeFollower(c.start, [&](SizeFollower& f) {
            for (RectTransform* r : c.horizontal) f.horizontalReferences.push_back({r, c.scale});
            for (RectTransform* r : c.vertical) f.verticalReferences.push_back({r, c.scale});
            f.SetOffset(c.offset);
            f.SetMinimumSize(c.minimum);
        });
        // Applied when created, before any frame.
        EXPECT_EQ(follower->currentSize, c.expected) << c.name;
        EXPECT_EQ(SizeOf(*follower), c.expected) << c.name;
    }
}

// The common size is taken per axis, so it may match no single follower: 100 x 40 and 80 x 60 give
// 100 x 60.
TEST_F(SizeFollowerTest, AGroupGivesEveryFollowerTheLargestSize) {
    RectTransform* a = MakeRect("A", {100, 40});
    RectTransform* b = MakeRect("B", {80, 60});
    auto* group = SceneObject::Create("Group")->AddComponent<SizeSyncGroup>();
    std::vector<SizeFollower*> followers;
    for (RectTransform* reference : {a, b})
        followers.push_back(MakeFollower({0, 0}, [&](SizeFollower& f) {
            f.horizontalReferences.push_back({reference, 1});
            f.verticalReferences.push_back({reference, 1});
            // The link goes both ways: the follower points to its group here, and the group gets
            // its list of followers below.
            f.syncGroup = group;
        }));
    for (SizeFollower* f : followers) group->elements.push_back(f);
    // Group and followers run in the engine's order: the common size may land a frame late.
    driver.Step();
    driver.Step();
    EXPECT_EQ(group->size, Vector2(100, 60));
    for (SizeFollower* f : followers) EXPECT_EQ(SizeOf(*f), Vector2(100, 60));
    EXPECT_EQ(followers[1]->currentSize, Vector2(80, 60)) << "each keeps its own computed size";

    // An emptied group falls back to zero on the next frame instead of holding its last size.
    group->elements.clear();
    driver.Step();
    EXPECT_EQ(group->size, Vector2(0, 0));
}

// Setters compare with the stored value first. Without that check, writing the same offset again
// would overwrite a size set from elsewhere.
TEST_F(SizeFollowerTest, OnlyAChangedOffsetOrMinimumAppliesAtOnce) {
    RectTransform* reference = MakeRect("Reference", {100, 50});
    SizeFollower* follower = MakeFollower({0, 0}, [&](SizeFollower& f) {
        f.horizontalReferences.push_back({reference, 1});
    });
    ASSERT_EQ(SizeOf(*follower), Vector2(100, 0));
    // Moved by hand: an unchanged value leaves it alone, a changed one sizes it again before any frame.
    RectTransform::Of(follower->transform())->SetSizeDelta({1, 1});
    // Zero is what both fields already hold, since the follower was made without setting them.
    follower->SetOffset({0, 0});
    follower->SetMinimumSize({0, 0});
    EXPECT_EQ(SizeOf(*follower), Vector2(1, 1));
    follower->SetOffset({20, 0});
    // The width is computed again as 100 + 20 = 120. The height has no reference, so it keeps the
    // 1 set by hand.
    EXPECT_EQ(SizeOf(*follower), Vector2(120, 1));
    follower->SetMinimumSize({0, 70});
    // The new minimum lifts the height from 1 to 70 and leaves the width at 120.
    EXPECT_EQ(SizeOf(*follower), Vector2(120, 70));
}

TEST_F(SizeFollowerTest, TemplatesGiveTheOffsetAndMinimumAndCopiesKeepThem) {
    // The reference is given by name and resolves to the child called Label, whose width of 60
    // feeds the result.
    SceneObject* loaded = engine::TemplateLoader::LoadText(
        R"({"components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}},
                           {"type": "SizeFollower", "fields": {
                               "horizontalReferences": [{"reference": "Label", "scale": 2}],
                               "offset": [10, 0], "minimumSize": [0, 44]}}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform",
                                                          "fields": {"sizeDelta": [60, 20]}}]}]})",
        "follower.template.json", "Follower");
    SizeFollower* copy = engine::CloneObject(*loaded->GetComponent<SizeFollower>());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Offset(), Vector2(10, 0));
    EXPECT_EQ(copy->MinimumSize(), Vector2(0, 44));
    // Width 60 * 2 + 10 = 130; the height has no reference and rises from 0 to the minimum of 44.
    EXPECT_EQ(SizeOf(*copy), Vector2(130, 44));
}

}  // namespace
}  // namespace Tavo
