/*
 * Checks small helpers for finding or adding components, placing rectangles and decoding textures.
 * The tests build tiny object trees, call a helper and compare the result with the tree itself,
 * without stepping a frame. They also fix how a miss is reported, which differs: the search by
 * name throws, while the search through parents and the texture decoder answer null.
 */
#include "src/ui/util/ComponentUtils.h"
#include "src/ui/util/RectUtils.h"
#include "src/ui/util/TextureUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// An empty component: the tests care about which instance they get and how many there are, not
// what it does.
struct Tag : engine::Component {};

class Utilities : public ::testing::Test {
protected:
    engine::HeadlessDriver driver{0.01f};
};

TEST_F(Utilities, GetOrAddManyKeepsExtrasAndAddsMissing) {
    // The result has the larger of the two counts. 5 existing for 3 wanted returns all 5 and
    // removes none; 1 for 3 adds two.
    struct Case {
        int existing, count, expected;
    } cases[] = {{5, 3, 5}, {1, 3, 3}, {0, 0, 0}, {2, 2, 2}};
    for (const Case& c : cases) {
        auto* o = engine::SceneObject::Create("Part");
        std::vector<Tag*> before;
        for (int i = 0; i < c.existing; ++i) before.push_back(o->AddComponent<Tag>());
        std::vector<Tag*> got = ComponentUtils::GetOrAddMany<Tag>(o->transform(), c.count);
        ASSERT_EQ(static_cast<int>(got.size()), c.expected) << c.existing << " for " << c.count;
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(got[i], before[i]);  // existing ones first
        // Counts on the object too, so that components created but not returned would show up.
        EXPECT_EQ(static_cast<int>(o->GetComponents<Tag>().size()), c.expected);
    }
}

TEST_F(Utilities, GetOrAddComponentAddsOnlyOnce) {
    auto* o = engine::SceneObject::Create("O");
    Tag* first = ComponentUtils::GetOrAddComponent<Tag>(o->transform());
    // The same pointer must come back; a second component here would split the state between two
    // instances.
    EXPECT_EQ(ComponentUtils::GetOrAddComponent<Tag>(o->transform()), first);
    Tag* out = nullptr;
    EXPECT_TRUE(ComponentUtils::TryGetComponent(o, out));
    EXPECT_EQ(out, first);
    engine::TextLabel* none = nullptr;
    // A missing type gives false, and nothing is added to the object.
    EXPECT_FALSE(ComponentUtils::TryGetComponent(o, none));
}

TEST_F(Utilities, FindByNameSearchesSelfAndInactiveChildrenCaseSensitively) {
    auto* root = engine::SceneObject::Create("Root");
    Tag* own = root->AddComponent<Tag>();
    auto* hidden = engine::SceneObject::Create("Title", root->transform());
    // Hidden parts have to be found too, so the search may not skip inactive objects.
    hidden->SetActive(false);
    Tag* title = hidden->AddComponent<Tag>();
    EXPECT_EQ(ComponentUtils::FindByName<Tag>(own, "Root"), own);
    EXPECT_EQ(ComponentUtils::FindByName<Tag>(own, "Title"), title);
    try {
        ComponentUtils::FindByName<Tag>(own, "title");
        // Reached only if the call above did not throw.
        ADD_FAILURE() << "a name differing in case was found";
    } catch (const std::runtime_error& e) {
        // The message carries the name that was asked for, which tells the reader of a log which
        // part is missing.
        EXPECT_STREQ(e.what(), "Cannot find by name: title");
    }
}

TEST_F(Utilities, GetComponentInParentsWalksUpToTheRoot) {
    auto* root = engine::SceneObject::Create("Root");
    Tag* tag = root->AddComponent<Tag>();
    auto* mid = engine::SceneObject::Create("Mid", root->transform());
    // The walk has to pass an inactive object that has no Tag of its own before it reaches the
    // root.
    mid->SetActive(false);
    auto* leaf = engine::SceneObject::Create("Leaf", mid->transform());
    EXPECT_EQ(ComponentUtils::GetComponentInParents<Tag>(leaf->transform()), tag);
    // When even the root has no match the answer is null, not an exception.
    EXPECT_EQ(ComponentUtils::GetComponentInParents<engine::TextLabel>(leaf->transform()), nullptr);
}

TEST_F(Utilities, CornerPositionRoundTripsForAnyPivots) {
    // The last pivot differs on its two axes, so mixing up x and y would show.
    const Vector2 pivots[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {0.25f, 0.8f}};
    for (Vector2 parentPivot : pivots)
        for (Vector2 pivot : pivots) {
            auto* parent = engine::SceneObject::Create("Parent")->AddComponent<engine::RectTransform>();
            parent->SetSizeDelta({200, 100});
            parent->SetPivot(parentPivot);
            auto* child = engine::SceneObject::Create("Child", parent->transform())
                              ->AddComponent<engine::RectTransform>();
            child->SetSizeDelta({40, 20});
            child->SetPivot(pivot);
            // Setter and getter have to account for both pivots in the same way; the 16 pairs
            // check that one undoes the other, within float rounding.
            RectUtils::SetCornerPosition(child, {30, 15});
            const Vector2 got = RectUtils::GetCornerPosition(child);
            EXPECT_NEAR(got.x, 30, 1e-4f) << parentPivot.x << "," << pivot.x;
            EXPECT_NEAR(got.y, 15, 1e-4f) << parentPivot.y << "," << pivot.y;
        }
}

TEST_F(Utilities, CornerOfAPlainParentGivesItARect) {
    auto* parent = engine::SceneObject::Create("Plain");
    auto* child =
        engine::SceneObject::Create("Child", parent->transform())->AddComponent<engine::RectTransform>();
    child->SetSizeDelta({10, 10});
    // Called for its effect: the corner is measured against the parent's rectangle, so a plain
    // parent is given one on the way.
    RectUtils::GetCornerPosition(child);
    EXPECT_NE(engine::RectTransform::Of(*parent), nullptr);
    // Asking again returns the rectangle that is already there.
    EXPECT_EQ(RectUtils::GetOrAddRect(parent), engine::RectTransform::Of(*parent));
}

TEST_F(Utilities, WorldPointScalesFromThePivot) {
    auto* o = engine::SceneObject::Create("R");
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 50});
    rect->SetPivot({0.5f, 0.5f});
    o->transform()->SetLocalScale({2, 2, 1});
    o->transform()->SetLocalPosition({10, 20, 0});
    // The point is a fraction of the rectangle. (0, 0) lies (-50, -25) from the centre pivot;
    // scaled by 2 that is (-100, -50), and moved by (10, 20) it is (-90, -30). (1, 1) gives (100,
    // 50) and then (110, 70).
    EXPECT_EQ(RectUtils::GetWorldPoint(rect, {0, 0}), Vector2(-90, -30));
    EXPECT_EQ(RectUtils::GetWorldPoint(rect, {1, 1}), Vector2(110, 70));
}

TEST_F(Utilities, TextureFromBytesDecodesOrAnswersNull) {
    // The width and height differ, so swapped dimensions would fail the checks below.
    auto source = engine::Texture::Create(3, 2, {10, 20, 30, 255});
    // Encoding a texture in memory gives a valid PNG without needing a file on disk.
    const std::vector<std::uint8_t> png = source->EncodeToPng();
    auto texture = TextureUtils::FromBytes(png);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    const std::vector<std::uint8_t> junk{1, 2, 3, 4};
    // Bytes that are no image give null, so callers have to check the result before using it.
    EXPECT_EQ(TextureUtils::FromBytes(junk), nullptr);
}

}  // namespace
}  // namespace Tavo
