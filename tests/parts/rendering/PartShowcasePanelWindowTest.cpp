// A showcase panel's part meshes drawn in a real window inside an interface frame, folded in a portrait
// window, then expanded after the window turned landscape.
#include "src/app/GeneratedAssets.h"
#include "src/parts/PartFields.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PartShowcasePanel.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/parts/rendering/MeshFixture.h"
#include "tests/parts/rendering/ShowcaseRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::Marker;
using testing::Rect;

class PartShowcasePanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The sorting layers are shared by the whole process, so they are reset both before and
        // after a test.
        engine::SortingLayers::Reset();
        screen.Open(driver);
        // A fatal failure inside Open() returns only from Open(), so it has to be asked for here,
        // or the set-up would go on without a window.
        if (HasFatalFailure()) return;
        PartFields::Register();
        engine::RenderFields::Register();
        GeneratedAssets::AddResourceRoot();
        loader = testing::MakeDrawingPartsLoader();
        // The squares name this layer as their sortingLayer, so it is declared before they are
        // made.
        SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>()->layers = {"Rockets"};

        auto* cameraObject = SceneObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetBackgroundColor({0, 0, 0, 1});

        // A 480 x 300 frame hanging from the top of the screen, drawn as four grey edges.
        auto* canvas = SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        frame = Rect(*SceneObject::Create("Frame", canvas->transform()), {0.5f, 1}, {0.5f, 1});
        frame->SetPivot({0.5f, 1});
        // Anchored to the middle of the top edge, the frame moves with the window: its left side
        // is at (540 - 480) / 2 = 30 in portrait and at (960 - 480) / 2 = 240 in landscape.
        frame->SetAnchoredPosition({0, -40});
        frame->SetSizeDelta({480, 300});
        for (const auto& [from, to] :
             {std::pair{Vector2{0, 0}, Vector2{0, 1}}, std::pair{Vector2{1, 0}, Vector2{1, 1}},
              std::pair{Vector2{0, 0}, Vector2{1, 0}}, std::pair{Vector2{0, 1}, Vector2{1, 1}}}) {
            engine::RectTransform* edge = Rect(*SceneObject::Create("Edge", frame->transform()), from, to);
            // The anchors already span one side of the frame, so this adds 4 to its length and
            // makes it 4 thick. Centred on the side, it reaches 2 pixels past the frame.
            edge->SetSizeDelta({4, 4});
            edge->sceneObject()->AddComponent<engine::Image>()->SetColor({0.5f, 0.5f, 0.5f, 1});
        }
        markerA = Rect(*SceneObject::Create("A", frame->transform()), {0, 0}, {0, 0});
        markerB = Rect(*SceneObject::Create("B", frame->transform()), {1, 1}, {1, 1});

        SceneObject* panelObject = SceneObject::Create("Showcase");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<PartShowcasePanel>();
        engine::Transform* stage = SceneObject::Create("Stage")->transform();
        stage->SetPosition({0, 0, 10});
        engine::Transform* holder = SceneObject::Create("Holder", stage)->transform();
        // contentFrame and spriteRenderer stay unset, so the frame keeps its 480 x 300 in both
        // states and only the parts and the holder move.
        panel->holder = holder;
        panel->pivot = Marker(stage, {0, 0});
        // The box is 6 x 4 units. Fitted to 300 pixels of height it gets 75 per unit and is 450
        // wide, inside the frame's 480. The expanded squares just reach its sides, 2.5 + 0.5 = 3.
        panel->expandedBounds_A = Marker(stage, {-3, -1});
        panel->expandedBounds_B = Marker(stage, {3, 3});
        panel->frameBounds_A = markerA;
        panel->frameBounds_B = markerB;
        panel->mainCamera = camera;
        // Three unit squares: side by side when folded, spread to three corners when expanded.
        struct Shown {
            Vector2 folded, expanded;
            engine::Color tint;
        };
        for (const Shown& s :
             {Shown{{-1.5f, 0.5f}, {-2.5f, -0.5f}, {1, 0, 0, 1}}, Shown{{0, 0.5f}, {0, 2.5f}, {0, 1, 0, 1}},
              Shown{{1.5f, 0.5f}, {2.5f, -0.5f}, {0, 0, 1, 1}}}) {
            SceneObject* part = Square(holder, s.tint);
            panel->displayParts.push_back({part->transform(), s.folded, s.expanded});
            // Kept in the order of displayParts, since the pixel check pairs the two lists by
            // index.
            tints.push_back(s.tint);
        }
    }
    void TearDown() override {
        // The loader pointer is static and would otherwise outlast this test.
        Base::partsLoader = nullptr;
        screen.Close();
        engine::SortingLayers::Reset();
    }

    // A unit square about its object's origin; its mesh is left for the panel to build.
    static SceneObject* Square(engine::Transform* parent, engine::Color tint) {
        SceneObject* object = SceneObject::Create("Square", parent);
        auto* shape = object->AddComponent<testing::FixedPolygon>();
        shape->points = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
        auto* mesh = object->AddComponent<PolygonMesh>();
        mesh->polygonModule = shape;
        mesh->bounds = shape->points;
        testing::PaintPlain(*mesh, tint);
        mesh->sortingLayer = "Rockets";
        return object;
    }

    static bool Shows(Color32 c, engine::Color tint) {
        // The tints' channels are 0 or 1, and values from 60 to 180 match neither. The grey edges,
        // at about 128, therefore never pass for a part.
        auto near = [](unsigned char channel, float want) {
            return want > 0.5f ? channel > 180 : channel < 60;
        };
        return near(c.r, tint.r) && near(c.g, tint.g) && near(c.b, tint.b);
    }

    // Every part's centre shows its colour inside the frame, and no part colour shows outside it.
    void CheckPartsInsideFrame(const engine::Texture& shot) {
        // This canvas is an overlay, so the markers' positions can be used as pixel coordinates
        // without a camera.
        const Vector3 a = markerA->transform()->position();
        const Vector3 b = markerB->transform()->position();
        ASSERT_LT(a.x, b.x);
        for (std::size_t i = 0; i < tints.size(); ++i) {
            const Vector3 p = camera->WorldToScreenPoint(panel->displayParts[i].part->position());
            SCOPED_TRACE(::testing::Message() << "part " << i << " at " << p.x << ", " << p.y);
            EXPECT_TRUE(p.x > a.x && p.x < b.x && p.y > a.y && p.y < b.y);
            EXPECT_TRUE(Shows(shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), tints[i]));
        }
        int outside = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                // The margin of 3 leaves out the 2 pixels by which the grey edges stand over the
                // frame.
                if (x >= a.x - 3 && x <= b.x + 3 && y >= a.y - 3 && y <= b.y + 3) continue;
                const Color32 c = shot.GetPixel(x, y);
                // The background is black, so a channel above 40 means something was drawn.
                // Stepping by 2 both ways samples a quarter of the pixels.
                outside += c.r > 40 || c.g > 40 || c.b > 40;
            }
        EXPECT_EQ(outside, 0) << "pixels drawn outside the frame";
    }

    engine::HeadlessDriver driver;
    // Declared after the driver it was opened with, so it is destroyed before it.
    engine::testing::DriverWindow screen;
    PartsLoader* loader = nullptr;
    engine::Camera* camera = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::RectTransform* markerA = nullptr;
    engine::RectTransform* markerB = nullptr;
    PartShowcasePanel* panel = nullptr;
    std::vector<engine::Color> tints;
};

TEST_F(PartShowcasePanelWindow, ThePartsStayInsideTheFrameFoldedAndExpandedAtTwoWindowSizes) {
    // The squares have no built mesh until now; enabling the panel builds them.
    panel->sceneObject()->SetActive(true);
    auto portrait = screen.Frames(driver, 3, "showcase-portrait");
    ASSERT_TRUE(portrait);
    ASSERT_EQ(portrait->width(), 540);
    CheckPartsInsideFrame(*portrait);

    engine::Display::SetResolution(960, 540, engine::FullScreenMode::Windowed);
    // The window changes and the parts spread at the same time, so the fit has to follow both.
    panel->Toggle();
    auto landscape = screen.Frames(driver, 20, "showcase-landscape");
    ASSERT_TRUE(landscape);
    ASSERT_EQ(landscape->width(), 960);
    // The 20 frames have to add up to the whole toggle, or the picture would show the parts still
    // on their way.
    EXPECT_EQ(panel->time, 1.0f);
    CheckPartsInsideFrame(*landscape);
}

}  // namespace
}  // namespace Tavo
