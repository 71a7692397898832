/*
 * Draws coloured paths on the map with line renderers taken from a pool. OnStart makes the
 * material and the pool, and until then DrawLine and ReleaseAll do nothing. DrawLine fills a
 * pooled line and shows it; ReleaseAll hands the lines back, so a caller releases the old set
 * before drawing a new one. The lines share one material, which lets UpdateWidth adjust the dashes
 * in one place, while widths and colours are set on the lines themselves.
 */
#include "src/world/maps/MapLine.h"

#include "src/world/maps/Map.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapView.h"
#include "src/world_base/Planet.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"

#include <cstddef>

namespace Tavo {

void MapLine::OnStart() {
    // The lines get a material of their own: the template's is usually the shared default one, whose
    // tiling every other line and sprite would follow.
    const engine::LineRenderer* line = lineTemplate.Get();
    const std::shared_ptr<engine::Material>& shared =
        line && line->sharedMaterial() ? line->sharedMaterial() : engine::Material::defaultMaterial();
    material = std::make_shared<engine::Material>(*shared);
    material->SetName("Map Line");
    if (lineTexture && lineTexture->texture()) {
        // Dashes repeat along the line.
        lineTexture->texture()->SetWrap(engine::TextureWrap::Repeat);
        material->SetMainTexture(lineTexture->texture());
    }
    // Made after the material, which CreateNew gives to the lines it clones.
    pool = std::make_unique<ObjectPool<engine::Ref<engine::LineRenderer>>>([this] { return CreateNew(); },
                                                                           &MapLine::Reset);
    // Subscribing sets the widths for the current zoom at once.
    view_ = Map::view;
    if (MapView* view = view_.Get()) {
        view->distance.OnChange() += engine::Handler<>::Bind(this, &MapLine::UpdateWidth);
    } else {
        // With no view there is no zoom to follow, so the sizes are applied once, unscaled.
        UpdateWidth();
    }
}

void MapLine::OnDestroy() {
    if (MapView* view = view_.Get())
        view->distance.OnChange() -= engine::Handler<>::Bind(this, &MapLine::UpdateWidth);
    view_ = nullptr;
}

float MapLine::ConstantSize(float size) const {
    const MapView* view = view_ ? view_.Get() : Map::view.Get();
    return view ? view->ToConstantSize(size) : size;
}

engine::Ref<engine::LineRenderer> MapLine::CreateNew() {
    if (!lineTemplate) return nullptr;
    // This parent is provisional: DrawLine moves the line under the holder of the planet it
    // belongs to.
    engine::Transform* parent = Map::manager ? Map::manager->transform() : transform();
    engine::LineRenderer* line = engine::CloneObject(*lineTemplate, parent);
    if (!line) return nullptr;
    engine::SceneObject* object = line->sceneObject();
    object->transform()->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    line->SetSortingLayerName("Map");
    line->SetSortingOrder(0);
    // Stays hidden until DrawLine has given it points.
    object->SetActive(false);
    object->SetName("Orbit Line");
    // UpdateWidth runs on changes of zoom, so a line made between two changes has to start with
    // the current width.
    line->SetWidthMultiplier(ConstantSize(lineWidth));
    line->SetTextureMode(lineTextureMode);
    if (material) line->SetSharedMaterial(material);
    return line;
}

// Hides the line but keeps its points and colours, which DrawLine overwrites on reuse.
void MapLine::Reset(engine::Ref<engine::LineRenderer>& line) {
    if (engine::LineRenderer* renderer = line.Get())
        if (renderer->sceneObject()->activeSelf()) renderer->sceneObject()->SetActive(false);
}

void MapLine::UpdateWidth() {
    const float width = ConstantSize(lineWidth);
    if (pool)
        for (const engine::Ref<engine::LineRenderer>& line : pool->Items())
            if (engine::LineRenderer* renderer = line.Get()) renderer->SetWidthMultiplier(width);
    // The scale is the inverse of the tile length: a constant size of 4 gives 0.25. Zooming out
    // therefore lowers it and stretches the dashes along with the line width.
    if (material) material->SetTextureScale("_MainTex", {1.0f / ConstantSize(tileSize), 1.0f});
}

void MapLine::DrawLine(const std::vector<engine::Vector3>& points, const Planet& planet,
                       engine::Color startColor, engine::Color endColor) {
    if (!pool) return;
    engine::LineRenderer* line = pool->Get().Get();
    if (!line) return;
    const int count = static_cast<int>(points.size());
    // A reused line may hold a path of another length. Setting the count first makes room for the
    // indices written next and drops leftover points.
    if (line->positionCount() != count) line->SetPositionCount(count);
    for (int i = 0; i < count; ++i) line->SetPosition(i, points[static_cast<std::size_t>(i)]);
    engine::Transform* t = line->transform();
    // The points are relative to the planet, in map units, so under its holder the line moves with
    // it when the camera does, without being refilled.
    t->SetParent(planet.mapHolder.Get(), false);
    t->SetLocalPosition(engine::Vector3::Zero());
    line->SetStartColor(startColor);
    line->SetEndColor(endColor);
    line->sceneObject()->SetActive(true);
}

void MapLine::ReleaseAll() {
    if (pool) pool->ResetAll();
}

}  // namespace Tavo
