/*
 * Keeps a map icon at the place of the object it stands for, with size and opacity that suit the
 * zoom. OnStart ties the update methods to the location's planet and position and to the view
 * distance, so changes there move, scale and fade the icon without polling. The icon hangs under
 * the planet's map holder, so it follows the planet and needs new coordinates only when its own
 * place or shake changes.
 */
#include "src/world/maps/MapIcon.h"

#include "src/world/WorldLocation.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapView.h"
#include "src/world_base/Planet.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace Tavo {

void MapIcon::SetRotation(float degrees) {
    // An angle of 90 leaves the icon as drawn, and 0 turns it by -90.
    if (mapIcon) mapIcon->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees - 90.0f});
}

void MapIcon::SetSize(float size) {
    // Stored even while there is no icon, so that a later UpdateScale can still apply it.
    size_ = size;
    UpdateScale();
}

void MapIcon::UpdateScale() {
    if (!mapIcon) return;
    // The map is a perspective view of a plane at distance / 1000: sizes grow with it to look the same.
    const float scale = Map::view ? Map::view->ToConstantSize(size_) : size_;
    mapIcon->transform()->SetLocalScale({scale, scale, scale});
}

void MapIcon::OnStart() {
    // On the map's own sorting layer, over the planets' discs and terrain (a template cannot name a
    // layer that only the map makes).
    if (mapIcon)
        for (engine::SpriteRenderer* sprite : mapIcon->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->SetSortingLayerName(kSortingLayer);
    if (location) {
        location->planet.OnChange() += engine::Handler<>::Bind(this, &MapIcon::OnPlanetChange);
        location->position.OnChange() += engine::Handler<>::Bind(this, &MapIcon::UpdatePosition);
    }
    if (MapView* view = Map::view.Get()) {
        view->distance.OnChange() += engine::Handler<>::Bind(this, &MapIcon::UpdateFade);
        // Position depends on the zoom too, because the jitter of a shake grows with the view
        // distance.
        view->distance.OnChange() += engine::Handler<>::Bind(this, &MapIcon::UpdatePosition);
        view->distance.OnChange() += engine::Handler<>::Bind(this, &MapIcon::UpdateScale);
        subscribed_ = true;
    }
}

void MapIcon::OnDestroy() {
    // The flag limits the removal to handlers that OnStart really added.
    if (MapView* view = Map::view.Get(); view && subscribed_) {
        view->distance.OnChange() -= engine::Handler<>::Bind(this, &MapIcon::UpdateFade);
        view->distance.OnChange() -= engine::Handler<>::Bind(this, &MapIcon::UpdatePosition);
        view->distance.OnChange() -= engine::Handler<>::Bind(this, &MapIcon::UpdateScale);
    }
    subscribed_ = false;
    // The icon lives under a planet's holder, outside the object: it goes with the object all the same.
    if (mapIcon && mapIcon.Get() != sceneObject()) engine::Destroy(mapIcon.Get());
}

void MapIcon::OnPlanetChange() {
    const Planet* planet = location ? location->planet.Value().Get() : nullptr;
    if (!planet || !mapIcon) return;
    // The new parent alone would leave the icon at coordinates meant for the old planet, so
    // position and fade, which both depend on the planet, are redone below.
    if (planet->mapHolder) mapIcon->transform()->SetParent(planet->mapHolder.Get(), false);
    UpdatePosition();
    UpdateFade();
}

void MapIcon::UpdatePosition() {
    if (!mapIcon || !location) return;
    const Double2 at = location->position.Value() / 1000.0;
    engine::Vector3 local{static_cast<float>(at.x), static_cast<float>(at.y), 0.0f};
    if (shake > 0.0f) {
        const float distance = Map::view ? static_cast<float>(Map::view->distance.Value()) : 0.0f;
        // With shake = 1 and a view distance of 5000 m the jitter reaches at most 0.0008 x 5 =
        // 0.004 map units.
        const engine::Vector2 jitter =
            engine::Random::shared().InsideUnitCircle() * (shake * kShakePerDistance * distance / 1000.0f);
        local.x += jitter.x;
        local.y += jitter.y;
    }
    mapIcon->transform()->SetLocalPosition(local);
}

void MapIcon::UpdateFade() {
    if (!mapIcon || !location) return;
    const Planet* planet = location->planet.Value().Get();
    engine::SpriteRenderer* sprite = mapIcon->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!sprite || !planet) return;
    // A craft 700000 m from the centre of a planet with an SOI of 10000000 m gives k = 35000000 +
    // 50000000 = 85000000: opaque up to there, gone at 106250000. An infinite SOI makes both
    // limits equal, for which GetFadeOut returns 1, so the icon stays visible.
    const double k = location->position.Value().magnitude() * 50.0 + planet->SOI * 5.0;
    const double distance = Map::view ? Map::view->distance.Value() : 0.0;
    sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, MapDrawer::GetFadeOut(distance, k, k * 1.25)));
}

}  // namespace Tavo
