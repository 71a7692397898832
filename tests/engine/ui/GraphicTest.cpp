#include "engine/ui/Graphic.h"

#include "tests/engine/ui/MeshProbe.h"
#include "tests/engine/ui/UITestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/widgets/WidgetInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using engine::Canvas;
using engine::CanvasGroup;
using engine::Image;
using engine::RectMask;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A headless frame that records what the overlay drew.
struct Recorded {
    engine::HeadlessDriver driver;
    engine::HeadlessRenderDevice* device;
    std::unique_ptr<engine::Graphics> graphics;
    uitest::ScreenSize screen{400, 300};
    Recorded() {
        auto recorder = std::make_unique<engine::HeadlessRenderDevice>();
        device = recorder.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(recorder));
    }
    // Meshes drawn by the overlay pass of the last frame, in order.
    std::vector<const engine::Mesh*> OverlayDraws() const {
        std::vector<const engine::Mesh*> meshes;
        for (const auto& pass : device->passes())
            if (!pass.pass.camera)
                for (const auto& d : pass.draws) meshes.push_back(d.mesh);
        return meshes;
    }
};

Image* MakeImage(engine::Transform* parent, const std::string& name, Vector2 size,
                 Vector2 position = {0, 0}) {
    return uitest::MakeBox(parent, name, size, position)->sceneObject()->AddComponent<Image>();
}

}  // namespace

TEST(Graphic, DrawOrderIsHierarchyOrderAndCanvasesBySortingOrder) {
    Recorded r;
    Canvas* front = uitest::MakeCanvas("front");
    front->SetSortingOrder(5);
    Canvas* back = uitest::MakeCanvas("back");
    Image* frontImage = MakeImage(front->transform(), "front image", {10, 10});
    Image* parent = MakeImage(back->transform(), "parent", {10, 10});
    Image* child = MakeImage(parent->transform(), "child", {10, 10});
    Image* sibling = MakeImage(back->transform(), "sibling", {10, 10});
    Image* hidden = MakeImage(back->transform(), "hidden", {10, 10});
    hidden->sceneObject()->SetActive(false);
    r.driver.Step();
    const std::vector<const engine::Mesh*> want = {&parent->mesh(), &child->mesh(), &sibling->mesh(),
                                                   &frontImage->mesh()};
    EXPECT_EQ(r.OverlayDraws(), want);

    // A new sibling order is a new drawing order.
    sibling->transform()->SetAsFirstSibling();
    back->SetSortingOrder(9);
    r.driver.Step();
    const std::vector<const engine::Mesh*> reordered = {&frontImage->mesh(), &sibling->mesh(),
                                                        &parent->mesh(), &child->mesh()};
    EXPECT_EQ(r.OverlayDraws(), reordered);
}

TEST(Graphic, CanvasGroupsMultiplyTheirAlpha) {
    engine::HeadlessDriver driver;
    Canvas* canvas = uitest::MakeCanvas();
    Image* outer = MakeImage(canvas->transform(), "outer", {10, 10});
    Image* inner = MakeImage(outer->transform(), "inner", {10, 10});
    inner->SetColor({1, 1, 1, 0.8f});
    outer->sceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* innerGroup = inner->sceneObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(*inner->sceneObject()), 0.25f);
    const auto& draws = canvas->PrepareDraws();
    ASSERT_EQ(draws.size(), 2u);
    for (const auto& c : outer->mesh().colors()) EXPECT_FLOAT_EQ(c.a, 0.5f);
    for (const auto& c : inner->mesh().colors()) EXPECT_FLOAT_EQ(c.a, 0.8f * 0.25f);
    // Fully faded out: nothing to draw. A disabled group has no effect.
    innerGroup->SetAlpha(0);
    EXPECT_EQ(canvas->PrepareDraws().size(), 1u);
    innerGroup->SetEnabled(false);
    canvas->PrepareDraws();
    for (const auto& c : inner->mesh().colors()) EXPECT_FLOAT_EQ(c.a, 0.8f * 0.5f);
}

TEST(Graphic, MasksClipWhatIsBelowThem) {
    engine::HeadlessDriver driver;
    Canvas* canvas = uitest::MakeCanvas();
    // A 100 x 100 window at the origin; a 300 x 40 child sticking out on both sides, moved up by 40.
    Image* window = MakeImage(canvas->transform(), "window", {100, 100});
    window->sceneObject()->AddComponent<RectMask>();
    Image* child = MakeImage(window->transform(), "child", {300, 40}, {0, 40});
    canvas->PrepareDraws();
    // The mask's own image is whole; the child keeps 100 x 30 of its 300 x 40 (y 20..50).
    EXPECT_NEAR(uitest::Cover(window->mesh()).area, 100 * 100, 1e-2f);
    uitest::Coverage cut = uitest::Cover(child->mesh());
    EXPECT_NEAR(cut.area, 100 * 30, 1e-2f);
    EXPECT_NEAR(cut.bounds.xMin(), -50, 1e-3f);
    EXPECT_NEAR(cut.bounds.xMax(), 50, 1e-3f);
    EXPECT_NEAR(cut.bounds.yMax(), 10,
                1e-3f);  // in the child's space: y 50 of the window is 10 above its centre
    // Texture coordinates are cut with the geometry: the middle third of the texture across.
    float minU = 1, maxU = 0;
    for (const auto& uv : child->mesh().uvs(0)) {
        minU = std::min(minU, uv.x);
        maxU = std::max(maxU, uv.x);
    }
    EXPECT_NEAR(minU, 1 / 3.0f, 1e-4f);
    EXPECT_NEAR(maxU, 2 / 3.0f, 1e-4f);

    // The child scrolls: the clip follows. Turned 45 degrees, the window clips the child to a diamond.
    child->rectTransform()->SetAnchoredPosition({0, 0});
    canvas->PrepareDraws();
    EXPECT_NEAR(uitest::Cover(child->mesh()).area, 100 * 40, 1e-2f);
    window->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    child->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -45));
    canvas->PrepareDraws();
    // A 40-high band through the middle of a square turned on its corner: the square's area minus two
    // corner triangles (a band's half-height of 20 leaves triangles of height 70.71 - 20 at each tip).
    const float half = 50 * std::sqrt(2.0f);
    const float tip = half - 20;
    EXPECT_NEAR(uitest::Cover(child->mesh()).area, 100 * 100 - 2 * tip * tip, 0.5f);

    // Nested masks: the overlap of both.
    window->transform()->SetLocalRotation(engine::Quaternion::Identity());
    child->transform()->SetLocalRotation(engine::Quaternion::Identity());
    Image* inner = MakeImage(window->transform(), "inner mask", {60, 200}, {30, 0});
    inner->sceneObject()->AddComponent<RectMask>();
    Image* deep = MakeImage(inner->transform(), "deep", {500, 500});
    canvas->PrepareDraws();
    // x: the window's -50..50 and the inner's 0..60 give 0..50; y: the window's -50..50.
    EXPECT_NEAR(uitest::Cover(deep->mesh()).area, 50 * 100, 1e-2f);
    // Wholly outside: nothing drawn.
    child->rectTransform()->SetAnchoredPosition({0, 400});
    const auto& draws = canvas->PrepareDraws();
    EXPECT_EQ(std::count(draws.begin(), draws.end(), child), 0);
}

TEST(Graphic, HitsFindTheTopGraphicAndRespectMasksAndGroups) {
    engine::HeadlessDriver driver;
    uitest::ScreenSize screen(400, 300);
    Canvas* canvas = uitest::MakeCanvas();
    // Canvas space has its origin at the screen centre (200, 150).
    Image* panel = MakeImage(canvas->transform(), "panel", {200, 200});
    panel->sceneObject()->AddComponent<RectMask>();
    Image* inside = MakeImage(panel->transform(), "inside", {100, 100});
    Image* sticking = MakeImage(panel->transform(), "sticking out", {100, 50}, {120, 0});
    Image* overlay = MakeImage(canvas->transform(), "overlay", {40, 40}, {-80, 80});
    struct Row {
        Vector2 screen;
        engine::Graphic* hit;
    };
    const Row rows[] = {
        {{200, 150}, inside},    // over the panel and the inside image: the later one
        {{280, 150}, sticking},  // inside the mask
        {{340, 150}, nullptr},   // the part outside the mask is not hit
        {{120, 230}, overlay},   // over the panel too: drawn after it
        {{105, 150}, panel},    {{50, 150}, nullptr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(engine::WidgetInput::Raycast(row.screen), row.hit) << uitest::Describe(row.screen);

    // Not a hit-test target, or below a group that lets pointers through: what is under it is hit.
    inside->SetRaycastTarget(false);
    EXPECT_EQ(engine::WidgetInput::Raycast({200, 150}), panel);
    overlay->sceneObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(engine::WidgetInput::Raycast({120, 230}), panel);
}

TEST(Graphic, CameraCanvasesDrawWithTheirCameraAndOverlaysAfterIt) {
    Recorded r;
    auto* camera = engine::SceneObject::Create("camera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->transform()->SetPosition({0, 0, -10});
    Canvas* world = uitest::MakeCanvas("in front of the camera");
    world->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    world->SetPlaneDistance(5);
    Image* first = MakeImage(world->transform(), "first", {50, 50});
    Image* second = MakeImage(world->transform(), "second", {50, 50});
    Canvas* overlay = uitest::MakeCanvas("overlay");
    Image* top = MakeImage(overlay->transform(), "top", {50, 50});
    r.driver.Step();

    std::vector<const engine::Mesh*> byCamera, byOverlay;
    for (const auto& pass : r.device->passes())
        for (const auto& d : pass.draws)
            (pass.pass.camera == camera ? byCamera : byOverlay).push_back(d.mesh);
    EXPECT_EQ(byCamera, (std::vector<const engine::Mesh*>{&first->mesh(), &second->mesh()}));
    EXPECT_EQ(byOverlay, (std::vector<const engine::Mesh*>{&top->mesh()}));
    // The camera pass comes first; the overlay is drawn over it.
    ASSERT_GE(r.device->passes().size(), 2u);
    EXPECT_EQ(r.device->passes().front().pass.camera, camera);
    EXPECT_EQ(r.device->passes().back().pass.camera, nullptr);
}

// Canvases keep what they draw in lists between frames: every change to the hierarchy after the first frame
// must show in the next one.
TEST(Graphic, WhatACanvasDrawsFollowsChangesAfterTheFirstFrame) {
    struct Scene {
        Canvas* canvas;
        Canvas* other;
        Image* a;
        Image* b;  // below a
    };
    struct Case {
        const char* change;
        void (*apply)(Scene&);
        int drawn;  // images drawn by `canvas` afterwards
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, 2},
        {"an image added below b",
         [](Scene& s) {
             MakeImage(s.b->transform(), "new", {10, 10});
         },
         3},
        {"an image component added to the canvas object",
         [](Scene& s) { s.canvas->sceneObject()->AddComponent<Image>(); }, 3},
        {"b destroyed", [](Scene& s) { engine::DestroyImmediate(s.b->sceneObject()); }, 1},
        {"b's image removed", [](Scene& s) { engine::DestroyImmediate(s.b); }, 1},
        {"b moved to the other canvas", [](Scene& s) { s.b->transform()->SetParent(s.other->transform()); },
         1},
        {"an image of the other canvas moved below a",
         [](Scene& s) {
             MakeImage(s.other->transform(), "moved", {10, 10})->transform()->SetParent(s.a->transform());
         },
         3},
        {"b disabled", [](Scene& s) { s.b->SetEnabled(false); }, 1},
        {"a's object deactivated", [](Scene& s) { s.a->sceneObject()->SetActive(false); }, 0},
        {"a faded out by a new group",
         [](Scene& s) { s.a->sceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0); }, 0},
    };
    for (const Case& c : cases) {
        engine::HeadlessDriver driver;
        Scene s;
        s.canvas = uitest::MakeCanvas("canvas");
        s.other = uitest::MakeCanvas("other");
        s.a = MakeImage(s.canvas->transform(), "a", {10, 10});
        s.b = MakeImage(s.a->transform(), "b", {10, 10});
        ASSERT_EQ(s.canvas->PrepareDraws().size(), 2u);
        c.apply(s);
        EXPECT_EQ(s.canvas->PrepareDraws().size(), static_cast<size_t>(c.drawn)) << c.change;
    }
}

TEST(Graphic, AMaskAddedAfterTheFirstFrameClips) {
    engine::HeadlessDriver driver;
    Canvas* canvas = uitest::MakeCanvas();
    Image* window = MakeImage(canvas->transform(), "window", {100, 100});
    Image* child = MakeImage(window->transform(), "child", {300, 40});
    canvas->PrepareDraws();
    EXPECT_NEAR(uitest::Cover(child->mesh()).area, 300 * 40, 1e-2f);
    window->sceneObject()->AddComponent<RectMask>();
    canvas->PrepareDraws();
    EXPECT_NEAR(uitest::Cover(child->mesh()).area, 100 * 40, 1e-2f);
}

TEST(Graphic, ItsCanvasFollowsCanvasesTurnedOnAndOff) {
    engine::HeadlessDriver driver;
    Canvas* outer = uitest::MakeCanvas("outer");
    auto* innerObject = engine::SceneObject::Create("inner", outer->transform());
    innerObject->AddComponent<RectTransform>();
    Image* image = MakeImage(innerObject->transform(), "image", {10, 10});
    EXPECT_EQ(image->canvas(), outer);
    Canvas* inner = innerObject->AddComponent<Canvas>();
    EXPECT_EQ(image->canvas(), outer);  // the topmost running one
    outer->SetEnabled(false);
    EXPECT_EQ(image->canvas(), inner);
    inner->SetEnabled(false);
    EXPECT_EQ(image->canvas(), nullptr);
    outer->SetEnabled(true);
    EXPECT_EQ(image->canvas(), outer);
}

namespace {

// A row of `quads` unit squares, like a text of that many glyphs.
class QuadRow final : public engine::Graphic {
public:
    int quads = 1;

protected:
    void PopulateMesh(engine::UIMesh& mesh) override {
        engine::UIMesh::Batch& batch = mesh.Use(nullptr);
        for (int i = 0; i < quads; ++i)
            engine::UIMesh::AddRect(batch, engine::Rect(static_cast<float>(i), 0, 1, 1),
                                    engine::Rect(0, 0, 1, 1), engine::Color::White());
    }
};

}  // namespace

namespace {

// A row of quads over two textures: two sub-meshes, like a text spanning two glyph pages.
class TwoTextureRow final : public engine::Graphic {
public:
    int quads = 1;
    bool empty = false;

protected:
    void PopulateMesh(engine::UIMesh& mesh) override {
        if (empty) return;
        static const std::shared_ptr<engine::Texture> second = engine::Texture::Create(2, 2);
        engine::UIMesh::Batch& first = mesh.Use(nullptr);
        engine::UIMesh::AddRect(first, engine::Rect(0, 0, 1, 1), engine::Rect(0, 0, 1, 1),
                                engine::Color::White());
        engine::UIMesh::Batch& other = mesh.Use(second);
        for (int i = 0; i < quads; ++i)
            engine::UIMesh::AddRect(other, engine::Rect(static_cast<float>(i + 1), 0, 1, 1),
                                    engine::Rect(0, 0, 1, 1), engine::Color::White());
    }
};

}  // namespace

// Every sub-mesh keeps its index storage from build to build, not only the first; and a build with nothing to
// draw leaves no triangles of the last one behind.
TEST(Graphic, EverySubMeshKeepsItsStorageAndAnEmptyBuildDrawsNothing) {
    engine::HeadlessDriver driver;
    Canvas* canvas = uitest::MakeCanvas("canvas");
    auto* row =
        uitest::MakeBox(canvas->transform(), "row", {10, 10})->sceneObject()->AddComponent<TwoTextureRow>();
    std::vector<const std::uint32_t*> storages;
    for (int quads = 1; quads <= 8; ++quads) {
        row->quads = quads;
        row->SetVerticesDirty();
        const uitest::Coverage drawn = uitest::Prepared(*row);
        ASSERT_EQ(drawn.triangles, 2 * (quads + 1));
        ASSERT_EQ(row->mesh().subMeshCount(), 2);
        const std::uint32_t* storage = row->mesh().subMesh(1).indices.data();
        if (std::find(storages.begin(), storages.end(), storage) == storages.end()) storages.push_back(storage);
    }
    EXPECT_LE(storages.size(), 2u) << "the second sub-mesh's indices were allocated anew";

    row->empty = true;
    row->SetVerticesDirty();
    EXPECT_EQ(uitest::Prepared(*row).triangles, 0);
    EXPECT_TRUE(row->mesh().subMesh(0).indices.empty());
}

// A readout gaining a glyph now and then must not grow its mesh lists every few frames: the graphic and its
// mesh trade the same two storages while it stays within room taken ahead, whatever size it starts at.
TEST(Graphic, AMeshGrowingByAQuadPerBuildKeepsTradingTheSameStorage) {
    struct Case {
        int first;
        int last;
    };
    for (const Case c : {Case{1, 16}, Case{40, 56}, Case{200, 216}}) {
        engine::HeadlessDriver driver;
        Canvas* canvas = uitest::MakeCanvas("canvas");
        auto* row =
            uitest::MakeBox(canvas->transform(), "row", {10, 10})->sceneObject()->AddComponent<QuadRow>();
        std::vector<const engine::Vector3*> storages;
        for (int quads = c.first; quads <= c.last; ++quads) {
            row->quads = quads;
            row->SetVerticesDirty();
            const uitest::Coverage drawn = uitest::Prepared(*row);
            ASSERT_EQ(drawn.triangles, 2 * quads) << c.first;
            EXPECT_FLOAT_EQ(drawn.area, static_cast<float>(quads)) << c.first;
            const engine::Vector3* storage = row->mesh().vertices().data();
            if (std::find(storages.begin(), storages.end(), storage) == storages.end())
                storages.push_back(storage);
        }
        EXPECT_LE(storages.size(), 2u) << "from " << c.first << " quads to " << c.last;
    }
}
