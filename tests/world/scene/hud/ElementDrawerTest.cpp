#include "src/world/scene/hud/ElementDrawer.h"

#include "src/world/maps/Map.h"
#include "src/world/maps/MapView.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tavo::World {
namespace {

using engine::Color;
using engine::TextAlignment;
using engine::Vector2;

// Map view at 100 km: a constant size of 0.01 is one map unit, the labels' scale is 0.4.
class ElementDrawerTest : public ::testing::Test {
protected:
    static constexpr double kDistance = 100000;
    static constexpr Color kBlue{0.2f, 0.4f, 1.0f, 1.0f};

    void SetUp() override {
        engine::RenderFields::Register();
        view = engine::SceneObject::Create("Map View")->AddComponent<MapView>();
        view->distance.SetValue(kDistance);
        engine::SceneObject* label = engine::SceneObject::Create("Label Template");
        label->SetActive(false);
        auto* text = label->AddComponent<engine::TextRenderer>();
        text->SetCharacterSize(0.25f);
        drawer = engine::SceneObject::Create("Map Labels")->AddComponent<ElementDrawer>();
        drawer->labelTemplate = text;
        driver.Step();
    }
    void TearDown() override {
        Map::view = nullptr;
        Map::elementDrawer = nullptr;
    }

    void Draw(const char* text, Vector2 position, int priority, bool test = true, Vector2 direction = {0, 0},
              Color color = kBlue) {
        drawer->DrawTextElement(text, direction, 30, color, position, priority, test, 5);
    }
    engine::TextRenderer& Label(int index) { return *drawer->textElements.at(index).renderer; }
    bool Shown(int index) { return drawer->textElements.at(index).label->activeSelf(); }
    // Half the width of a drawn label as the overlap test sees it.
    float HalfWidth(int index) { return Label(index).bounds().extents.x * 0.85f; }

    engine::HeadlessDriver driver{0.02f};
    MapView* view = nullptr;
    ElementDrawer* drawer = nullptr;
};

TEST_F(ElementDrawerTest, SideAndPaddingFollowTheDirection) {
    struct Case {
        Vector2 direction;
        TextAlignment anchor;
        std::string text;
    };
    const Case cases[] = {
        {{1, 0}, TextAlignment::MiddleLeft, "  Mun"},
        {{-1, 0}, TextAlignment::MiddleRight, "Mun  "},
        {{0, -1}, TextAlignment::MiddleCenter, "\n\nMun"},
        {{0, 1}, TextAlignment::MiddleCenter, "Mun\n\n"},
        // Anchored at its side already, but padded with line breaks.
        {{0.6f, 1}, TextAlignment::MiddleLeft, "Mun\n\n"},
        {{-0.6f, -1}, TextAlignment::MiddleRight, "\n\nMun"},
        // |2x| = |y| is not yet sideways.
        {{0.5f, 1}, TextAlignment::MiddleCenter, "Mun\n\n"},
        {{0, 0}, TextAlignment::MiddleCenter, "Mun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction (" << c.direction.x << ", " << c.direction.y << ")");
        EXPECT_EQ(ElementDrawer::GetTextAnchorFromDirection(c.direction), c.anchor);
        EXPECT_EQ(ElementDrawer::GetTextAnchorFromDirection(c.direction, "Mun"), c.text);
        drawer->ResetElements();
        Draw("Mun", {3, 4}, 0, false, c.direction);
        EXPECT_EQ(Label(0).alignment(), c.anchor);
        EXPECT_EQ(Label(0).text(), c.text);
    }
}

// A label beside its point keeps the two blanks' gap on either side: one left of the point ends that far
// short of it, as one on the right starts that far past it, rather than running onto the point's dot.
TEST_F(ElementDrawerTest, ASideLabelKeepsTheSameGapFromItsPointOnTheLeftAsOnTheRight) {
    const Vector2 point{3, 4};
    drawer->ResetElements();
    Draw("Transfer", point, 0, false, {1, 0});
    Draw("Transfer", point, 0, false, {-1, 0});
    const engine::Bounds right = Label(0).bounds();
    const engine::Bounds left = Label(1).bounds();
    const float rightGap = right.min().x - point.x;
    const float leftGap = point.x - left.max().x;
    EXPECT_GT(rightGap, 0.0f);
    EXPECT_NEAR(leftGap, rightGap, rightGap * 0.2f);
    // Both stand level with each other.
    EXPECT_NEAR(left.center.y, right.center.y, 1e-3f);
}

TEST_F(ElementDrawerTest, TheDirectionIsTurnedAgainstTheActiveCamera) {
    auto* cameras = engine::SceneObject::Create("Cameras")->AddComponent<Cameras::ActiveCameraManager>();
    engine::SceneObject* rolled = engine::SceneObject::Create("Rolled Camera");
    auto* camera = rolled->AddComponent<Cameras::CameraManager>();
    driver.Step();
    camera->rotation.SetValue(90);
    Cameras::ActiveCameraManager::SetCamera(camera);
    // Right of the point on the map is above it on a screen turned a quarter to the left.
    Draw("Mun", {0, 0}, 0, false, {1, 0});
    EXPECT_EQ(Label(0).alignment(), TextAlignment::MiddleCenter);
    EXPECT_EQ(Label(0).text(), "\n\nMun");
    engine::Destroy(cameras->sceneObject());
}

TEST_F(ElementDrawerTest, HigherPriorityFadesOrHidesTheLowerOne) {
    // Labels of one text, so the gap between two is set by the offset between their points.
    struct Case {
        const char* name;
        int firstPriority;
        bool firstTested;
        int secondPriority;
        bool secondTested;
        float gapInMargins;  // between the two boxes; -10 puts both on one point
        bool firstShown, secondShown;
        float firstAlpha;  // 1 with blue kept
    };
    const Case cases[] = {
        {"priority 2 over 1 at one point", 1, true, 2, true, -10, false, true, 1},
        {"priority 1 after 2 at one point", 2, true, 1, true, -10, true, false, 1},
        {"at half the margin", 1, true, 2, true, 0.5f, true, true, 0.5f},
        {"a quarter of the margin", 1, true, 2, true, 0.25f, true, true, 0.25f},
        {"beyond the margin", 1, true, 2, true, 1.1f, true, true, 1},
        {"equal priorities", 3, true, 3, true, -10, true, true, 1},
        {"first untested", 1, false, 2, true, -10, true, true, 1},
        {"second untested, lower", 2, true, 1, false, -10, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawer->ResetElements();
        Draw("Kerbin", {10, 20}, c.firstPriority, c.firstTested);
        const float offset = c.gapInMargins < -1 ? 0.0f : 2 * HalfWidth(0) + c.gapInMargins * 1.0f;
        Draw("Kerbin", {10 + offset, 20}, c.secondPriority, c.secondTested);
        EXPECT_EQ(Shown(0), c.firstShown);
        EXPECT_EQ(Shown(1), c.secondShown);
        const Color first = Label(0).color();
        if (c.firstAlpha < 1) {
            EXPECT_EQ(first.r, 1.0f);
            EXPECT_EQ(first.g, 1.0f);
            EXPECT_EQ(first.b, 1.0f);
            EXPECT_NEAR(first.a, c.firstAlpha, 1e-3f);
        } else {
            EXPECT_EQ(first, kBlue);
        }
        EXPECT_EQ(Label(1).color(), kBlue);
    }
}

TEST_F(ElementDrawerTest, AFadedLabelStaysFadedAndTheLastColourWins) {
    Draw("Kerbin", {0, 0}, 1);
    const float halfWidth = HalfWidth(0);
    Draw("Kerbin", {2 * halfWidth + 0.5f, 0}, 2);    // fades the first to 0.5
    Draw("Kerbin", {-2 * halfWidth - 0.25f, 0}, 3);  // then to 0.25 from the other side
    Draw("Far", {500, 500}, 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_NEAR(Label(0).color().a, 0.25f, 1e-3f);
    // The second and third are two margins apart and more: neither touches the other.
    EXPECT_EQ(Label(1).color(), kBlue);
    EXPECT_EQ(Label(2).color(), kBlue);
    EXPECT_EQ(drawer->elements.size(), 4u);
}

TEST_F(ElementDrawerTest, LabelsAreReusedInDrawOrderAndTheirSizeFollowsTheZoom) {
    Draw("A", {1, 2}, 0);
    Draw("B", {3, 4}, 0);
    Draw("C", {5, 6}, 0);
    ASSERT_EQ(drawer->textElements.size(), 3u);
    EXPECT_EQ(drawer->listIndex, 3);
    for (int i = 0; i < 3; ++i) {
        const engine::TextRenderer& label = Label(i);
        EXPECT_EQ(label.transform()->localScale(), engine::Vector3(0.4f, 0.4f, 0.4f));
        EXPECT_EQ(label.transform()->parent(), drawer->transform());
        EXPECT_EQ(label.sortingLayerName(), "Map");
        EXPECT_EQ(label.sortingOrder(), 5);
        EXPECT_EQ(label.fontSize(), 30.0f);
    }
    EXPECT_EQ(Label(1).transform()->localPosition(), engine::Vector3(3, 4, 100));

    drawer->ResetElements();
    EXPECT_EQ(drawer->listIndex, 0);
    EXPECT_TRUE(drawer->elements.empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
    // A colour without alpha takes no label.
    Draw("Hidden", {0, 0}, 0, true, {0, 0}, Color(1, 1, 1, 0));
    Draw("D", {7, 8}, 0);
    EXPECT_EQ(drawer->listIndex, 1);
    EXPECT_EQ(drawer->textElements.size(), 3u);
    EXPECT_EQ(Label(0).text(), "D");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));

    // Zooming in (the view keeps its distance under its largest) shrinks every label with it.
    view->distance.SetValue(kDistance / 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Label(i).transform()->localScale().x, 0.2f, 1e-6f);
    }
    EXPECT_EQ(Map::elementDrawer.Get(), drawer);
}

}  // namespace
}  // namespace Tavo::World
