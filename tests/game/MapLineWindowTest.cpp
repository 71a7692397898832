#include "src/world/maps/Map.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapView.h"
#include "src/world_base/Planet.h"
#include "tests/engine/render/WindowedEngine.h"

#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Color32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

// The map's dashed line pool from its template, seen by a perspective map camera at the origin of map
// space: a straight line across the screen through the middle, in the map plane.
class MapLineWindow : public ::testing::Test {
protected:
    void SetUp() override {
        GameLayers::RegisterFields();
        app.Open();
        ASSERT_TRUE(app.window && app.graphics);
        GeneratedAssets::AddResourceRoot();
        app.engine.scenes().SetActiveScene(&app.engine.scenes().CreateScene("Map line test"));
        view = engine::SceneObject::Create("Map View")->AddComponent<MapView>();
        auto* cameraObject = engine::SceneObject::Create("Map Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60.0f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0, 0, 0, 1});
        camera->SetCullingMask(1 << 7);
        engine::SceneObject* lines = TemplateCopy::Make("Map Line Dashed", nullptr, "Map line test");
        ASSERT_TRUE(lines);
        pool = lines->GetComponent<MapLine>();
        ASSERT_TRUE(pool);
        holder = engine::SceneObject::Create("Holder")->transform();
        planet = engine::SceneObject::Create("Planet")->AddComponent<Planet>();
        planet->mapHolder = holder;
        app.Frame();
    }

    // Dashes along the screen's middle row at a zoom: where each lit run starts, and the line's thickness
    // across the middle of the first whole dash, in pixels.
    struct Dashes {
        std::vector<int> starts;
        int thickness = 0;
    };
    Dashes Draw(double distance, const char* name) {
        view->distance.SetValue(distance);
        const float plane = static_cast<float>(distance / 1000.0);
        camera->SetNearClipPlane(plane * 0.01f);
        camera->SetFarClipPlane(plane * 10.0f);
        holder->SetPosition({0.0f, 0.0f, plane});
        pool->ReleaseAll();
        pool->DrawLine({{-plane, 0.0f, 0.0f}, {plane, 0.0f, 0.0f}}, *planet, {1, 1, 1, 1}, {1, 1, 1, 1});
        app.Frame();
        const std::shared_ptr<engine::Texture> shot = app.Shot(name);
        Dashes dashes;
        if (!shot) return dashes;
        const auto lit = [&](int x, int y) { return shot->GetPixel(x, y).r > 128; };
        // The row through the line's middle: the one with the most lit pixels near the screen's.
        int middle = shot->height() / 2;
        int most = -1;
        for (int y = shot->height() / 2 - 4; y <= shot->height() / 2 + 4; ++y) {
            int count = 0;
            for (int x = 0; x < shot->width(); ++x) count += lit(x, y) ? 1 : 0;
            if (count > most) {
                most = count;
                middle = y;
            }
        }
        for (int x = 1; x < shot->width(); ++x)
            if (lit(x, middle) && !lit(x - 1, middle)) dashes.starts.push_back(x);
        if (dashes.starts.size() >= 2) {
            const int x = (dashes.starts[0] + dashes.starts[1]) / 2 - 4;
            for (int y = 0; y < shot->height(); ++y) dashes.thickness += lit(x, y) ? 1 : 0;
        }
        return dashes;
    }

    engine::testing::WindowedEngine app;
    MapView* view = nullptr;
    engine::Camera* camera = nullptr;
    MapLine* pool = nullptr;
    engine::Transform* holder = nullptr;
    Planet* planet = nullptr;
};

TEST_F(MapLineWindow, DashesAndWidthLookTheSameAtEveryZoom) {
    // One tile is 0.03 constant-size units, 60 % of it lit; the line 0.004 units wide. A constant-size
    // unit is the screen's height over 2 tan 30 degrees. (Without a system the view goes no further out
    // than 120 km.)
    const float unit = 960.0f / (2.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    for (const auto& [distance, name] :
         {std::pair{2.0e3, "map_dashes_near"}, std::pair{1.0e5, "map_dashes_far"}}) {
        const Dashes dashes = Draw(distance, name);
        ASSERT_GE(dashes.starts.size(), 10u) << distance;
        const float period = static_cast<float>(dashes.starts.back() - dashes.starts.front()) /
                             static_cast<float>(dashes.starts.size() - 1);
        EXPECT_NEAR(period, 0.03f * unit, 1.0f) << distance;
        EXPECT_NEAR(static_cast<float>(dashes.thickness), 0.004f * unit, 1.5f) << distance;
    }
}

}  // namespace
}  // namespace Tavo
