/*
 * Runs a showcase panel's toggle animation with a headless driver and checks the parts, frame
 * height, background and holder that follow it. The fixture builds the scene with the panel's
 * object switched off, so a test can still change fields or add children before Enable() starts
 * the panel. After that a test changes the toggle, screen, camera or bounds, steps the driver and
 * reads the followers, partly as screen points so that scene and canvas can be compared. Display
 * size and time scale outlast a test, so the destructor sets them again.
 */
#include "src/parts/rendering/PartShowcasePanel.h"

#include "src/parts/PartFields.h"
#include "src/parts/rendering/BaseMesh.h"
#include "tests/parts/rendering/ShowcaseRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::Marker;
using testing::Rect;

// Counts the rebuilds it is asked for instead of building anything.
class CountingMesh final : public BaseMesh {
public:
    int generated = 0;
    void GenerateMesh() override { ++generated; }
};

// A frame on an interface canvas with its corner markers, a camera, and a panel whose holder (under a
// stage 20 in front of the camera) carries two parts. Design space: the expanded bounds span (-2, -1) to
// (2, 3), the holder's own place is the origin.
class PartShowcasePanelTest : public ::testing::Test {
protected:
    PartShowcasePanelTest() {
        engine::Display::SetSize(800, 600);
        engine::Time::SetTimeScale(1);

        SceneObject* cameraObject = SceneObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        // With perspective the size on screen depends on depth, so the holder's fitted scale has
        // to account for the 20 units between camera and stage.
        camera->SetOrthographic(false);

        canvas = SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        SceneObject* frameObject = SceneObject::Create("Frame", canvas->transform());
        frame = Rect(*frameObject, {0, 0}, {0, 0});
        // With the pivot in the lower left corner a change of height moves only the upper edge: on
        // the overlay canvas the frame spans y 30 to 190 folded and 30 to 330 expanded.
        frame->SetPivot({0, 0});
        frame->SetAnchoredPosition({20, 30});
        frame->SetSizeDelta({320, 160});
        // The markers are anchored to opposite corners, so B rises with the frame's upper edge
        // while A stays, without anything moving them directly.
        markerA = Rect(*SceneObject::Create("A", frame->transform()), {0, 0}, {0, 0});
        markerB = Rect(*SceneObject::Create("B", frame->transform()), {1, 1}, {1, 1});

        SceneObject* panelObject = SceneObject::Create("Showcase");
        panelObject->SetActive(false);  // fields first, as a template sets them
        panel = panelObject->AddComponent<PartShowcasePanel>();
        stage = SceneObject::Create("Stage")->transform();
        stage->SetPosition({0, 0, 10});
        holder = SceneObject::Create("Holder", stage)->transform();
        panel->holder = holder;
        panel->pivot = Marker(stage, {0, 0});
        panel->expandedBounds_A = Marker(stage, {-2, -1});
        panel->expandedBounds_B = Marker(stage, {2, 3});
        panel->frameBounds_A = markerA;
        panel->frameBounds_B = markerB;
        panel->mainCamera = camera;
        panel->contentFrame = frame;
        panel->height_Default = 160;
        panel->height_Expanded = 300;
        // Both parts lie inside the expanded bounds in either state, which is why the fit test can
        // ask for them inside the frame at time 0 as well as at time 1.
        for (const auto& [from, to] : {std::pair{Vector2{-1, 0}, Vector2{-1.5f, 2.5f}},
                                       std::pair{Vector2{1, 1}, Vector2{1.5f, -0.5f}}}) {
            SceneObject* part = SceneObject::Create("Part", holder);
            panel->displayParts.push_back({part->transform(), from, to});
        }
        background = SceneObject::Create("Background", stage)->AddComponent<engine::SpriteRenderer>();
        // The panel animates only x and y of the background. Its local z of 1 puts it behind the
        // parts as the camera sees them and has to survive, which the toggle test checks as the
        // last number of (0, 2, 1).
        background->transform()->SetLocalPosition({0, 0, 1});
        panel->spriteRenderer = background;
        panel->back_Pos_A = {0, 1};
        panel->back_Pos_B = {0, 2};
        panel->back_Size_A = {4, 4};
        panel->back_Size_B = {6, 8};
    }
    ~PartShowcasePanelTest() override {
        engine::Display::SetSize(savedWidth, savedHeight);
        engine::Time::SetTimeScale(1);
    }

    // Activating starts the panel and the step runs one frame, so the followers and the fitted
    // holder are in place on return. Whatever the panel reads at its start has to be set before
    // this call.
    void Enable() {
        panel->sceneObject()->SetActive(true);
        driver.Step();
    }

    // Where a point of the design space shows on screen.
    Vector3 ScreenOfDesign(Vector2 design) const {
        const Vector3 local(design.x, design.y, 0);  // the holder's place in design space is the origin
        // TransformPoint applies the holder's fitted place, turn and scale. The bounds markers
        // hang under the stage instead, so their own positions would not show the fit.
        return camera->WorldToScreenPoint(holder->TransformPoint(local));
    }
    Vector3 ScreenOfPart(int index) const {
        return camera->WorldToScreenPoint(panel->displayParts[index].part->position());
    }
    Vector3 ScreenOfMarker(const engine::RectTransform* marker) const {
        // An overlay canvas has no event camera and its positions already count in screen pixels.
        // A camera canvas places the marker in the scene, so it must be projected before the two
        // kinds can be compared.
        const engine::Camera* through = canvas->eventCamera();
        const Vector3 p = marker->transform()->position();
        return through ? through->WorldToScreenPoint(p) : p;
    }

    // Default member values are set before the constructor's body runs, so these hold the earlier
    // display size, not 800 x 600. They must stay initialised here rather than after SetSize.
    int savedWidth = engine::Display::width();
    int savedHeight = engine::Display::height();
    engine::HeadlessDriver driver;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::RectTransform* markerA = nullptr;
    engine::RectTransform* markerB = nullptr;
    engine::Transform* stage = nullptr;
    engine::Transform* holder = nullptr;
    engine::SpriteRenderer* background = nullptr;
    PartShowcasePanel* panel = nullptr;
};

TEST_F(PartShowcasePanelTest, AWholeToggleTakesAFifthOfASecondOfUnscaledTimeAndLandsExactly) {
    Enable();
    engine::Time::SetTimeScale(0);  // a paused game still animates the panel
    panel->Toggle();
    struct Step {
        float delta, time;
    };
    // A step of 0.05 s is a quarter of the 0.2 s. The fourth step overshoots, 0.75 + 0.07 / 0.2 =
    // 1.1, and has to be held at 1; the fifth shows that time then rests there.
    for (const Step s :
         {Step{0.05f, 0.25f}, Step{0.05f, 0.5f}, Step{0.05f, 0.75f}, Step{0.07f, 1.0f}, Step{0.05f, 1.0f}}) {
        driver.Step(s.delta);
        EXPECT_NEAR(panel->time, s.time, 1e-5f);
    }
    EXPECT_EQ(panel->time, 1.0f) << "lands on the goal";
    EXPECT_EQ(panel->targetTime, 1.0f);

    // Expanded: parts, frame and background at their expanded values.
    const Vector3 part = panel->displayParts[0].part->localPosition();
    // Compared without tolerance, because at the goal each follower has to take its end value
    // itself and not a blend a rounding error away from it.
    EXPECT_EQ(part, Vector3(-1.5f, 2.5f, 0));
    EXPECT_EQ(frame->rect().height, 300.0f);
    EXPECT_EQ(frame->rect().width, 320.0f) << "the width is kept";
    EXPECT_EQ(background->transform()->localPosition(), Vector3(0, 2, 1));
    EXPECT_EQ(background->tiledSize(), Vector2(6, 8));

    panel->Toggle();
    // One step of the full 0.2 s has to cover the whole way back and give exactly 0, with the
    // followers at their folded values in the same step.
    driver.Step(0.2f);
    EXPECT_EQ(panel->time, 0.0f);
    EXPECT_EQ(panel->displayParts[1].part->localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(frame->rect().height, 160.0f);
}

TEST_F(PartShowcasePanelTest, ToggledMidwayTheMotionReversesFromWhereItIs) {
    Enable();
    panel->Toggle();
    driver.Step(0.04f);
    driver.Step(0.04f);
    // Two steps of 0.04 s give 0.08 / 0.2 = 0.4. The numbers below start from this value, so the
    // test stops here if it is off.
    ASSERT_NEAR(panel->time, 0.4f, 1e-5f);
    panel->Toggle();
    EXPECT_EQ(panel->targetTime, 0.0f);
    driver.Step(0.02f);
    EXPECT_NEAR(panel->time, 0.3f, 1e-5f) << "back from 0.4, not from an end";
    // Halfway between: every follower at the same fraction.
    const Vector3 part = panel->displayParts[0].part->localPosition();
    // At 0.3 the part is at x = -1 - 0.3 x 0.5 = -1.15 and y = 0.3 x 2.5 = 0.75, the frame is 160
    // + 0.3 x 140 = 202 high and the background 4 + 0.3 x 4 = 5.2.
    EXPECT_NEAR(part.x, -1.15f, 1e-5f);
    EXPECT_NEAR(part.y, 0.75f, 1e-5f);
    EXPECT_NEAR(frame->rect().height, 202.0f, 1e-3f);
    EXPECT_NEAR(background->tiledSize().y, 5.2f, 1e-5f);

    panel->Toggle();  // folding again towards expanded
    EXPECT_EQ(panel->targetTime, 1.0f);
    driver.Step(0.02f);
    EXPECT_NEAR(panel->time, 0.4f, 1e-5f);
}

TEST_F(PartShowcasePanelTest, TheFrameContentIsLaidOutAgainAsItGrows) {
    // A column filling the frame; the frame's corner markers stay out of it.
    SceneObject* column = SceneObject::Create("Column", frame->transform());
    Rect(*column, {0, 0}, {1, 1});
    auto* group = column->AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Vertical);
    // Controlling and expanding the child makes the content as tall as the column, so its height
    // shows whether the layout ran again after the frame grew.
    group->SetChildControlSize(true, true);
    group->SetChildForceExpand(true, true);
    engine::RectTransform* content =
        engine::RectTransform::GetOrAdd(*SceneObject::Create("Content", column->transform()));
    Enable();
    panel->Toggle();
    driver.Step(0.1f);
    // Half of the 0.2 s gives 160 + 0.5 x 140 = 230. A single step is allowed, so the layout may
    // not lag a frame behind the new height.
    EXPECT_NEAR(content->rect().height, 230.0f, 1e-3f);
}

// The holder is fitted to the frame: the design box's lower edge on the frame's lower edge, its upper
// edge on the upper one, centred across, with the parts inside the frame, whatever the screen and the
// camera's turn, and on either kind of canvas.
TEST_F(PartShowcasePanelTest, TheHolderFitsTheFrameOnEveryScreen) {
    struct Case {
        int width, height;
        float cameraTurn;  // degrees about the view axis
        bool cameraCanvas;
    };
    constexpr Case kCases[] = {
        {800, 600, 0, false},  {540, 960, 0, false}, {1920, 1080, 0, false},
        {800, 600, 30, false}, {540, 960, 0, true},  {800, 600, -45, true},
    };
    Enable();
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " turn " << c.cameraTurn
                                          << (c.cameraCanvas ? " camera canvas" : " overlay"));
        engine::Display::SetSize(c.width, c.height);
        camera->transform()->SetRotation(engine::Quaternion::Euler(0, 0, c.cameraTurn));
        // The stage stays 20 in front of the camera as the camera's view turns.
        stage->SetPosition({0, 0, 10});
        if (c.cameraCanvas) {
            canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
            canvas->SetPlaneDistance(5);
        } else {
            canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceOverlay);
        }
        for (float target : {0.0f, 1.0f}) {
            // Setting the goal directly makes a case independent of where the last one ended,
            // which a toggle would not. The 0.5 s step is longer than a whole change, so time
            // arrives at once.
            panel->targetTime = target;
            driver.Step(0.5f);
            ASSERT_EQ(panel->time, target);
            // The holder's parent has to turn with the camera. If it stayed upright, a camera
            // turned by 30 degrees would show the design box tilted, and its edges could not meet
            // the frame's.
            EXPECT_LT(engine::Quaternion::Angle(stage->rotation(), camera->transform()->rotation()), 0.01f);
            const Vector3 a = ScreenOfMarker(markerA);
            const Vector3 b = ScreenOfMarker(markerB);
            // Only the height sets the scale: on the overlay canvas 4 design units over 160 pixels
            // make 40 per unit, and 75 at a height of 300. The box is then 160 or 300 wide in a
            // frame of 320, so across only the centres can be compared.
            const Vector3 low = ScreenOfDesign({0, -1});
            const Vector3 high = ScreenOfDesign({0, 3});
            const Vector3 left = ScreenOfDesign({-2, 1});
            const Vector3 right = ScreenOfDesign({2, 1});
            EXPECT_NEAR(low.y, a.y, 0.05f);
            EXPECT_NEAR(high.y, b.y, 0.05f);
            EXPECT_NEAR((left.x + right.x) / 2, (a.x + b.x) / 2, 0.05f);
            for (int i = 0; i < 2; ++i) {
                const Vector3 p = ScreenOfPart(i);
                EXPECT_GT(p.x, a.x) << "part " << i;
                EXPECT_LT(p.x, b.x) << "part " << i;
                EXPECT_GT(p.y, a.y) << "part " << i;
                EXPECT_LT(p.y, b.y) << "part " << i;
            }
        }
    }
}

TEST_F(PartShowcasePanelTest, ExpandedBoundsOfOneHeightKeepTheLastScale) {
    Enable();
    const float fitted = holder->localScale().x;
    ASSERT_GT(fitted, 0.0f);
    // Both bounds now lie at y = -1, so the design box has no height and a scale of frame height
    // over box height has no finite value.
    panel->expandedBounds_B->SetLocalPosition({2, -1, 0});
    // The new screen size would call for another scale, so an unchanged one shows that it was
    // really kept and not worked out again to the same number.
    engine::Display::SetSize(1024, 768);
    driver.Step();
    EXPECT_EQ(holder->localScale(), Vector3(fitted, fitted, fitted));
    const Vector3 p = holder->localPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
}

TEST_F(PartShowcasePanelTest, EnablingBuildsTheMeshesOnceShowsTheHolderAndStartsFolded) {
    // The nested mesh sits on an inactive child and the other on a part itself, so the search has
    // to go below the parts and include switched-off objects.
    SceneObject* nested = SceneObject::Create("Nozzle", panel->displayParts[0].part.Get());
    nested->SetActive(false);
    auto* inner = nested->AddComponent<CountingMesh>();
    auto* outer = panel->displayParts[1].part->sceneObject()->AddComponent<CountingMesh>();
    holder->sceneObject()->SetActive(false);
    // Starting from the expanded end shows that enabling resets both values; with only time reset,
    // the panel would unfold again by itself.
    panel->time = panel->targetTime = 1;

    Enable();
    EXPECT_TRUE(holder->sceneObject()->activeSelf());
    EXPECT_EQ(panel->time, 0.0f);
    EXPECT_EQ(panel->targetTime, 0.0f);
    EXPECT_EQ(panel->displayParts[0].part->localPosition(), Vector3(-1, 0, 0)) << "placed at once";
    EXPECT_EQ(inner->generated, 1) << "hidden meshes too";
    EXPECT_EQ(outer->generated, 1);
    EXPECT_TRUE(panel->initialized);

    panel->Toggle();
    driver.Step(0.1f);
    // The holder is under the stage and not under the panel's object, so switching the panel off
    // does not hide it by itself; the panel has to do that, and show it again.
    panel->sceneObject()->SetActive(false);
    EXPECT_FALSE(holder->sceneObject()->activeSelf());
    panel->sceneObject()->SetActive(true);
    EXPECT_TRUE(holder->sceneObject()->activeSelf());
    // No step runs between activation and this check, so the reset belongs to enabling itself and
    // not to the next frame.
    EXPECT_EQ(panel->time, 0.0f) << "folded again";
    EXPECT_EQ(outer->generated, 1) << "built only the first time";
}

TEST_F(PartShowcasePanelTest, ATemplateNamesItsPartsAndCornersAndACloneUsesItsOwn) {
    // The template names the component and its fields as text, so they are registered before the
    // text is loaded.
    PartFields::Register();
    SceneObject* asset = engine::TemplateLoader::LoadText(R"({
        "components": [{"type": "PartShowcasePanel", "fields": {
            "displayParts": [{"part": "Stage/Holder/Capsule", "defaultPosition": [0, 1],
                              "expandedPosition": [0, 2]}],
            "expandedBounds_A": "Stage/Low", "expandedBounds_B": "Stage/High", "pivot": "Stage/Pivot",
            "holder": "Stage/Holder", "height_Default": 100, "height_Expanded": 250,
            "back_Pos_A": [1, 2], "back_Size_B": [3, 4]}}],
        "children": [{"name": "Stage", "children": [
            {"name": "Holder", "children": [{"name": "Capsule"}]},
            {"name": "Low"}, {"name": "High", "position": [0, 2]}, {"name": "Pivot"}]}]})",
                                                          "showcase", "Showcase");
    ASSERT_NE(asset, nullptr);
    const auto* read = asset->GetComponent<PartShowcasePanel>();
    ASSERT_EQ(read->displayParts.size(), 1u);
    EXPECT_EQ(read->displayParts[0].expandedPosition, Vector2(0, 2));
    EXPECT_EQ(read->height_Expanded, 250.0f);
    EXPECT_EQ(read->back_Size_B, Vector2(3, 4));

    // Without a camera and frame markers the parts still move; the holder is simply not fitted.
    PartShowcasePanel* clone = engine::CloneObject(*read);
    driver.Step();
    ASSERT_NE(clone, read);
    engine::Transform* part = clone->displayParts[0].part.Get();
    ASSERT_NE(part, nullptr);
    // The references must lead to the clone's own children. If they still led to the asset's,
    // moving the clone's parts would move those of the template.
    EXPECT_TRUE(part->IsChildOf(clone->transform()));
    EXPECT_EQ(clone->holder.Get(), part->parent());
    // The part had no position in the template, so (0, 1, 0) can only come from the panel applying
    // defaultPosition during the step.
    EXPECT_EQ(part->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(clone->expandedBounds_B->localPosition(), Vector3(0, 2, 0));
}

}  // namespace
}  // namespace Tavo
