// The map's planets in a real window: Earth seen by the map camera from the origin of map space, its
// terrain in its map colour, the air a faint band round it and the sphere of influence fainter still.
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world_base/Planet.h"
#include "tests/game/PlanetsWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

using engine::Color32;

class MapEnvironmentWindow : public testing::PlanetsWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlanetsWindow::SetUp());
        auto* holder = engine::SceneObject::Create("Map Camera Holder");
        camera->transform()->SetParent(holder->transform(), false);
        camera->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        view = holder->AddComponent<MapView>();
        view->viewTransform = holder->transform();
        environment = engine::SceneObject::Create("Map Parts")->AddComponent<MapEnvironment>();
        environment->white_Sprite = engine::Resources::Load<engine::Sprite>("Disc");
        environment->SOI_Sprite = engine::Resources::Load<engine::Sprite>("SOI");
        environment->chunkTemplate = engine::Resources::FindTemplate("Terrain Chunk");
        ASSERT_TRUE(environment->white_Sprite && environment->SOI_Sprite && environment->chunkTemplate);
        environment->CreateReferences();
    }

    Planet& Earth() const { return *loader->planets.at("Earth"); }

    // The screen point at `metres` from Earth's centre along +x, on the map plane.
    engine::Vector2 ScreenAt(double metres) const {
        const engine::Vector3 centre = Earth().mapHolder->position();
        const engine::Vector3 s =
            camera->WorldToScreenPoint({centre.x + static_cast<float>(metres / 1000.0), centre.y, centre.z});
        return {s.x, s.y};
    }
    static Color32 Pixel(const engine::Texture& shot, engine::Vector2 at) {
        return shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    MapView* view = nullptr;
    MapEnvironment* environment = nullptr;
};

TEST_F(MapEnvironmentWindow, EarthShowsItsMapColourInsideAFaintAirBandAndItsSphereOfInfluence) {
    Planet& earth = Earth();
    const double radius = earth.Radius();
    const double air = radius + earth.AtmosphereHeightPhysics();
    view->target.SetValue(engine::Ref<SelectableObject>(earth.mapPlanet.Get()));
    // Off centre, so Earth's disc lies across the screen's middle and its edge is in view.
    view->distance.SetValue(radius * 3.0);
    view->position.SetValue(Double2(radius * 0.8, 0.0));
    environment->CreateEnvironments();
    environment->PositionPlanets();
    const auto shot = screen.Frames(driver, 3, "map_environment_earth");
    ASSERT_TRUE(shot);

    const Color32 colour = ToColor32(earth.data.basics.mapColor);
    for (double share : {0.0, 0.5, 0.95}) {
        const Color32 drawn = Pixel(*shot, ScreenAt(radius * share));
        EXPECT_LE(Difference(drawn, colour), 12) << share << " of the radius";
    }
    // The air: a tenth of white over the sky; beyond it, the sphere of influence fainter still.
    const Color32 band = Pixel(*shot, ScreenAt((radius + air) / 2.0));
    const Color32 beyond = Pixel(*shot, ScreenAt(air + (air - radius)));
    EXPECT_GT(Difference(band, colour), 40);
    EXPECT_GT(band.r, beyond.r);
    EXPECT_GT(beyond.r, kBackground.r);
    EXPECT_LT(Difference(beyond, kBackground), 40);
}

}  // namespace
}  // namespace Tavo
