// The hold grid's magnet icons as the overlay drawer receives them over the recording renderer.
#include "src/builds/BuildGrid.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/MagnetModule.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// Magnet coordinates are set as text. std::to_chars writes the shortest form that reads back as
// the same float, whatever the locale, and adds no terminator, so the string's end comes from the
// returned pointer.
std::string Number(float v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// A part with one magnet module holding the points.
Part* MagnetPart(const std::vector<Vector2>& points) {
    Part* part = testing::StandInRockets::MakePart("Magnets");
    auto* magnets = part->sceneObject()->AddComponent<MagnetModule>();
    for (Vector2 p : points) {
        // The reference is used only within this pass, since the next emplace_back may move the
        // points.
        MagnetPoint& point = magnets->points.emplace_back();
        point.position.x.input = Number(p.x);
        point.position.y.input = Number(p.y);
    }
    return part;
}

// The holder sits on the grid's own object and is assigned by hand, so that the tests can reach
// the parts through partsHolder.
PartGrid* MakeGrid(const char* name) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    auto* grid = object->AddComponent<PartGrid>();
    grid->partsHolder = object->AddComponent<PartHolder>();
    return grid;
}

// A hold grid and a build grid beside an orthographic camera that carries the overlay drawer.
// Tests put parts on the grids and read the icons back as draw calls without a renderer.
class HoldGridIcons : public ::testing::Test {
protected:
    HoldGridIcons() {
        engine::Display::Reset();
        auto device = std::make_unique<engine::HeadlessRenderDevice>();
        recorder = device.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(device));
        auto* object = engine::SceneObject::Create("Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        object->AddComponent<GLDrawer>();

        sorting = engine::SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        // The order matters to the expected depth: "Parts" is the second of three layers, so its
        // lower edge lies at 1/3.
        sorting->layers = {"Hold", "Parts", "Inactive Parts"};
        build = engine::SceneObject::Create("Build")->AddComponent<BuildGrid>();
        build->activeGrid = MakeGrid("Active");
        build->inactiveGrid = MakeGrid("Inactive");
        hold = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid");
        hold->buildGrid = build;
        hold->buildLayer = "Parts";
        hold->renderSortingManager = sorting;
        hold->magnetIconRadius = 0.25f;
        hold->magnetIconColor = {0, 1, 0, 1};
    }
    ~HoldGridIcons() override {
        // Graphics must be gone before the display is reset, and member destruction would come
        // only after this body.
        graphics.reset();
        engine::Display::Reset();
    }

    // The overlay draws of the last frame.
    std::vector<engine::DrawCall> Frame() {
        // Without the clear, draws of earlier frames would be counted again, and the tests compare
        // exact counts.
        recorder->Clear();
        driver.Step();
        std::vector<engine::DrawCall> out;
        for (const auto& pass : recorder->passes())
            if (pass.pass.camera == camera)
                for (const engine::DrawCall& d : pass.draws)
                    if (!d.renderer) out.push_back(d);
        return out;
    }

    engine::HeadlessDriver driver;
    engine::HeadlessRenderDevice* recorder = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    engine::Camera* camera = nullptr;
    RenderSortingManager* sorting = nullptr;
    BuildGrid* build = nullptr;
    HoldGrid* hold = nullptr;
};

// A row of points far enough apart to be free, and optionally a pair that touch.
std::vector<Vector2> Row(int free, bool touchingPair) {
    std::vector<Vector2> points;
    // Neighbours are a whole unit apart, so none touch. The optional pair is 0.01 apart and five
    // units up, away from the row.
    for (int i = 0; i < free; ++i) points.push_back({static_cast<float>(i), 0});
    if (touchingPair) {
        points.push_back({0, 5});
        points.push_back({0.01f, 5});
    }
    return points;
}

TEST_F(HoldGridIcons, DiscsAtTheFreeBuildPointsThenTheHeldOnesWithFewerSegmentsPastAHundred) {
    struct Case {
        const char* name;
        int free;
        bool touchingPair;
        int segments;
    };
    // The last case has 102 points in its module, but the touching pair is occupied, so 100 are
    // counted and the discs keep 12 segments.
    const Case cases[] = {
        {"a hundred", 100, false, 12},
        {"a hundred and one in one call", 101, false, 8},
        {"occupied points are not drawn nor counted", 100, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* rocket = MagnetPart(Row(c.free, c.touchingPair));
        build->activeGrid->AddParts({rocket});
        Part* held = MagnetPart({{0, -3}});
        hold->holdGrid->AddParts({held});

        const std::vector<engine::DrawCall> draws = Frame();
        ASSERT_EQ(draws.size(), 2u) << "the rocket's points, then the held ones";
        // Four vertices per segment: 100 * 12 * 4 = 4800 for the first and last case, and 101 * 8
        // * 4 = 3232 for the middle one.
        EXPECT_EQ(draws[0].mesh->vertices().size(), static_cast<std::size_t>(c.free * c.segments * 4));
        // The segment count is chosen per draw, so the single held point keeps 12 segments even
        // when the rocket's discs drop to 8.
        EXPECT_EQ(draws[1].mesh->vertices().size(), 12u * 4u);
        EXPECT_EQ(draws[0].mesh->vertices()[0], engine::Vector3(0, 0, 0)) << "centred on the first point";
        EXPECT_EQ(draws[1].mesh->vertices()[0], engine::Vector3(0, -3, 0));
        // Vertex 2 is the first segment's offset at angle 0, which lies one radius to the right of
        // the centre.
        EXPECT_NEAR(draws[0].mesh->vertices()[2].x, 0.25f, 1e-6f) << "of the icon radius";
        EXPECT_EQ(draws[0].mesh->colors().front(), engine::Color(0, 1, 0, 1));
        for (const engine::DrawCall& d : draws)
            EXPECT_FLOAT_EQ(d.material->GetFloat("_Depth"), 1.0f / 3.0f) << "the bottom of the build layer";

        // Both grids let go of the parts before these are destroyed, so no list keeps a dangling
        // pointer and the next case starts with empty grids.
        build->activeGrid->partsHolder->ClearParts();
        hold->holdGrid->partsHolder->ClearParts();
        engine::DestroyImmediate(rocket->sceneObject());
        engine::DestroyImmediate(held->sceneObject());
    }
}

TEST_F(HoldGridIcons, NoIconsWithoutHeldMagnetsInImportModeOrWithTheNewBuild) {
    build->activeGrid->AddParts({MagnetPart({{0, 0}})});
    EXPECT_TRUE(Frame().empty()) << "nothing held";
    Part* plain = testing::StandInRockets::MakePart("Plain");
    hold->holdGrid->AddParts({plain});
    EXPECT_TRUE(Frame().empty()) << "held parts without magnets";
    hold->holdGrid->AddParts({MagnetPart({{0, -3}})});
    // This frame is the baseline with both draws present, which shows that the empty frames after
    // it come from the switches and not from the parts.
    EXPECT_EQ(Frame().size(), 2u);
    hold->importMode = true;
    EXPECT_TRUE(Frame().empty()) << "import mode";
    // Import mode is switched off again so that the last check depends on the flag alone. The
    // override lasts to the end of the test, so it comes last.
    hold->importMode = false;
    World::BuildFeatureFlags::ScopedOverride newBuild(World::BuildFeatureFlags::DisableNewBuild, false);
    EXPECT_TRUE(Frame().empty()) << "new build";
}

}  // namespace
}  // namespace Tavo
