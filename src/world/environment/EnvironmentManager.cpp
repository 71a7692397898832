/*
 * Builds a holder object per planet, with the planet's terrain and air band below it, and keeps
 * them placed relative to the view. Initialize fills the list of environments and binds three
 * handlers to the world view: a switch of scaled space rescales, changes layers and places again,
 * a new view distance recolours the fog, and a new offset places again. The end of a frame repeats
 * the depth and placement work, because planet positions depend on world time as well as on the
 * view. Place moves the holders while the depth pass moves the bands inside them, so the two never
 * write the same transform.
 */
#include "src/world/environment/EnvironmentManager.h"

#include "src/world/environment/AtmosphereMesh.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldView.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldParticles.h"

#include "src/app/Base.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Tavo {

namespace {

double CurrentTime() {
    return WorldTime::Now();
}

// Null when the planet has no atmosphere visuals or these have no gradient block. The pointer
// leads into the planet's own data, so it must not outlive that.
const Atmosphere_Visuals::Gradient* GradientOf(const Planet& planet) {
    if (!planet.HasAtmosphereVisuals() || !planet.data.atmosphereVisuals) return nullptr;
    const auto& gradient = planet.data.atmosphereVisuals->GRADIENT;
    return gradient ? &*gradient : nullptr;
}

// A location without a planet has nothing to be relative to, so its position already counts as a
// solar system position.
Double2 SolarPositionOf(const Location& view, double t) {
    return view.planet ? view.GetSolarSystemPosition(t) : view.position;
}

// The flight scene draws scaled space with its own camera; other scenes have the world view's only.
const Cameras::CameraManager* ViewCamera() {
    // The world view's camera is the fallback only when there is no cameras object; if that object
    // exists but its chosen camera is empty, the result is null and callers have to cope.
    if (World::WorldCameras* cameras = World::WorldCameras::main.Get()) {
        const bool scaled = WorldView::main && WorldView::main->scaledSpace.Value();
        return (scaled ? cameras->scaledWorld_Camera : cameras->world_Camera).Get();
    }
    return WorldView::main ? WorldView::main->worldCamera.Get() : nullptr;
}

}  // namespace

void EnvironmentManager::Initialize(bool spaceCenterOnly) {
    if (SolarSystemLoader* loader = Base::planetLoader.Get()) {
        if (spaceCenterOnly) {
            if (Planet* planet = loader->spaceCenter.Planet().Get()) CreateEnvironment(*planet);
        } else {
            for (const auto& [name, planet] : loader->planets)
                if (planet) CreateEnvironment(*planet);
        }
    }
    WorldView* view = WorldView::main.Get();
    // The flag is set only when handlers are really bound, so without a view nothing is bound and
    // OnDestroy has nothing to undo.
    if (!view || subscribed) return;
    subscribed = true;
    view->scaledSpace.OnChange() += engine::Handler<>::Bind(this, &EnvironmentManager::OnScaledSpace);
    view->viewDistance.OnChange() += engine::Handler<>::Bind(this, &EnvironmentManager::UpdateFog);
    view->positionOffset.OnChange() += engine::Handler<>::Bind(this, &EnvironmentManager::Place);
}

// Mirrors the bindings of Initialize one for one. A handler added there needs its removal here, or
// the view would go on calling a destroyed manager.
void EnvironmentManager::OnDestroy() {
    WorldView* view = WorldView::main.Get();
    if (!view || !subscribed) return;
    subscribed = false;
    view->scaledSpace.OnChange() -= engine::Handler<>::Bind(this, &EnvironmentManager::OnScaledSpace);
    view->viewDistance.OnChange() -= engine::Handler<>::Bind(this, &EnvironmentManager::UpdateFog);
    view->positionOffset.OnChange() -= engine::Handler<>::Bind(this, &EnvironmentManager::Place);
}

// The holder comes first because terrain and air band are parented to it; they then follow its
// position and scale without being placed themselves.
void EnvironmentManager::CreateEnvironment(Planet& planet) {
    Environment environment;
    environment.planet = &planet;
    engine::SceneObject* holder = engine::SceneObject::Create(planet.codeName + " Environment", transform());
    environment.holder = holder->transform();

    if (planet.data.hasTerrain && planet.data.terrain) {
        const std::optional<RockData>& rocks = planet.data.terrain->rocks;
        // The first non-empty template whose name equals the rock type wins. With no match the
        // terrain gets neither the template nor the rock data, so the two are passed together or
        // not at all.
        engine::SceneObject* rockTemplate = nullptr;
        if (rocks)
            for (const engine::Ref<engine::SceneObject>& candidate : rockTemplates)
                if (candidate && candidate->name() == rocks->rockType) {
                    rockTemplate = candidate.Get();
                    break;
                }
        const WorldView* view = WorldView::main.Get();
        const double t = CurrentTime();
        // The view as seen from the planet's centre, with the view distance as third coordinate,
        // the same triple that Place passes on later. A view at (1500, 0) and a planet at (1000,
        // 0) give (500, 0). Without a view everything is zero.
        const Double2 d = view ? SolarPositionOf(view->ViewLocation(), t) - planet.GetSolarSystemPosition(t)
                               : Double2::zero();
        const double distance = view ? view->viewDistance.Value() : 0.0;
        DynamicTerrain* terrain = DynamicTerrain::Create(
            planet, Double3(d.x, d.y, distance), nullptr, 1.0f, 1.0f, "Default", planet.terrainMaterial, true,
            chunkTemplate.Get(), rockTemplate ? rocks : std::nullopt, rockTemplate);
        terrain->transform()->SetParent(holder->transform(), false);
        environment.terrain = terrain;
    }
    if (planet.HasAtmosphereVisuals() && atmosphereTemplate)
        environment.atmosphere = AtmosphereMesh::Create(planet, holder->transform(), *atmosphereTemplate);
    environments.push_back(std::move(environment));
}

// Scaling the holder shrinks terrain and band with it, while the layer has to be set on both
// separately.
void EnvironmentManager::OnScaledSpace() {
    const bool scaled = WorldView::main && WorldView::main->scaledSpace.Value();
    const float scale = scaled ? 1.0f / WorldView::ScaledSpaceScale : 1.0f;
    const std::string_view layer = scaled ? kScaledLayer : kNormalLayer;
    for (const Environment& environment : environments) {
        if (environment.holder) environment.holder->SetLocalScale({scale, scale, scale});
        if (environment.terrain) environment.terrain->SetLayer(layer);
        if (environment.atmosphere) environment.atmosphere->SetLayer(layer);
    }
    // The two modes compute the holder's position differently, so a switch has to place at once;
    // otherwise a planet already shrunk would still stand at its normal position.
    Place();
}

// The colour goes to the planet's terrain material, not to a single object, so whatever shares
// that material is tinted too. Planets without air, terrain or material are passed over.
void EnvironmentManager::UpdateFog() {
    static const int fog = engine::Shader::PropertyToID("_Fog");
    const float distance = WorldView::main ? WorldView::main->viewDistance.Value() : 0.0f;
    for (const Environment& environment : environments) {
        const Planet* planet = environment.planet.Get();
        if (!planet || !planet->HasAtmosphereVisuals() || !planet->data.hasTerrain ||
            !planet->terrainMaterial)
            continue;
        // Air without a fog block leaves the ground clear.
        const auto& gradient = planet->data.atmosphereVisuals->FOG;
        planet->terrainMaterial->SetColor(fog,
                                          gradient ? gradient->GetColor(distance) : engine::Color::Clear());
    }
}

// Does nothing while the view has no planet, so holders and terrain then keep their last
// placement.
void EnvironmentManager::Place() {
    const WorldView* view = WorldView::main.Get();
    if (!view) return;
    const Location& location = view->ViewLocation();
    if (!location.planet) return;
    // One time serves all positions below, so the differences between them belong to the same
    // moment.
    const double t = CurrentTime();
    const Double2 s = location.GetSolarSystemPosition(t);
    const Double2 viewPlanet = location.planet->GetSolarSystemPosition(t);
    const float distance = view->viewDistance.Value();
    const bool scaled = view->scaledSpace.Value();
    for (const Environment& environment : environments) {
        const Planet* planet = environment.planet.Get();
        if (!planet) continue;
        const Double2 p = planet->GetSolarSystemPosition(t);
        if (environment.holder) {
            if (scaled) {
                // Scaled space has the view at its origin: a planet 3,000,000 to the right of the
                // view lands at x = 300, and a view distance of 50,000 puts it at z = 5.
                const Double2 at = (p - s) / static_cast<double>(WorldView::ScaledSpaceScale);
                environment.holder->SetLocalPosition({static_cast<float>(at.x), static_cast<float>(at.y),
                                                      distance / WorldView::ScaledSpaceScale});
            } else {
                // Normal space is measured from the view's planet instead. For that planet the
                // difference is zero, so the conversion yields the local position of its centre.
                const engine::Vector2 at = WorldView::ToLocalPosition(p - viewPlanet);
                environment.holder->SetLocalPosition({at.x, at.y, 0.0f});
            }
        }
        if (environment.terrain) {
            // The opposite sign to the scaled placement: the terrain wants the view seen from the
            // planet, the holder wants the planet seen from the view.
            const Double2 d = s - p;
            environment.terrain->SetViewPosition(Double3(d.x, d.y, distance));
        }
    }
}

float EnvironmentManager::ViewExtent(const Cameras::CameraManager* manager, Double2 viewPosition) {
    const engine::Camera* camera = manager ? manager->camera.Get() : nullptr;
    if (!camera) return 0.0f;
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    // Measured at depth 1, so the height over it pushes the band back in proportion to the view distance:
    // the screen's edge then shows the air that much higher up, darker towards space.
    const auto at = [&](float a, float b) {
        const engine::Vector3 p = camera->ScreenToWorldPoint({width * a, height * b, 1.0f});
        return engine::Vector2(p.x, p.y);
    };
    // Corners are taken relative to the screen's centre, so the camera's own position drops out.
    // With the view straight above the planet the outward direction is (0, 1), and only the
    // corners' height counts.
    const engine::Vector2 centre = at(0.5f, 0.5f);
    const float angle = static_cast<float>(viewPosition.AngleRadians());
    const engine::Vector2 outwards(std::cos(angle), std::sin(angle));
    float largest = -std::numeric_limits<float>::infinity();
    for (const auto& [a, b] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}) {
        const engine::Vector2 offset = at(a, b) - centre;
        // The corner turned by minus the view's angle: its x is the part along the outward direction.
        largest = std::max(largest, offset.x * outwards.x + offset.y * outwards.y);
    }
    // With a largest reach of 0.5 and a normal view size of 1.5 this gives 0.6. A camera implies a
    // manager, so the pointer is valid here.
    return largest + (manager->ViewSizeNormal() - largest) * 0.1f;
}

// Each band starts at its gradient's own depth, the view's planet may push it deeper, a quarter of
// the view distance pulls it back, and the far plane caps it last. Height 10,000 under a gradient
// of 30,000 gives a = 7000; with e = 0.5 that is a depth of 14,000, and a view distance of 2000
// leaves 13,500.
void EnvironmentManager::UpdateAtmosphereDepth() {
    const WorldView* view = WorldView::main.Get();
    if (!view) return;
    const Location& location = view->ViewLocation();
    float a = 0.0f;
    if (location.planet)
        if (const Atmosphere_Visuals::Gradient* gradient = GradientOf(*location.planet))
            a = static_cast<float>(std::min(location.Height(), gradient->height) * 0.7);
    const float distance = view->viewDistance.Value();
    const Cameras::CameraManager* cameraManager = ViewCamera();
    const float e = ViewExtent(cameraManager, location.position);
    const engine::Camera* camera = cameraManager ? cameraManager->camera.Get() : nullptr;
    for (const Environment& environment : environments) {
        const Planet* planet = environment.planet.Get();
        if (!environment.atmosphere || !planet) continue;
        const Atmosphere_Visuals::Gradient* gradient = GradientOf(*planet);
        if (!planet->HasAtmosphereVisuals()) continue;
        // Without a gradient block the default of a fresh Gradient is used, so the band still has
        // a depth.
        float z =
            static_cast<float>(gradient ? gradient->positionZ : Atmosphere_Visuals::Gradient{}.positionZ);
        // Without a camera there is no extent to measure the view's height against.
        if (planet == location.planet.Get() && e > 0.0f) z = std::max(a / e, z);
        z = std::max(z - distance * 0.25f, 0.0f);
        engine::Transform* band = environment.atmosphere->transform();
        // The cap is never below zero, so it cannot undo the floor set just before.
        if (camera) z = std::min(z, DeepestInView(*camera, *band));
        band->SetLocalPosition({0.0f, 0.0f, z});
    }
}

float EnvironmentManager::DeepestInView(const engine::Camera& camera, const engine::Transform& band) {
    // Zoomed in high in the air the band would sink behind the far clip plane and leave a black sky; it
    // stops just inside, where it still shows the air at the view's height behind the rocket.
    const engine::Transform* holder = band.parent();
    // Depth is the plain difference in z, which takes the camera to look along +z. Dividing by the
    // holder's scale later turns it into the band's local units: far plane 100, holder depth 5 and
    // scale 0.0001 allow (95 - 5) / 0.0001 = 900,000.
    const float holderDepth = (holder ? holder->position().z : 0.0f) - camera.transform()->position().z;
    const float scale = holder ? holder->lossyScale().z : 1.0f;
    // A collapsed holder has no usable local depth; the largest float means no cap, as the caller
    // takes the minimum.
    if (scale <= 0.0f) return std::numeric_limits<float>::max();
    return std::max((camera.farClipPlane() * 0.95f - holderDepth) / scale, 0.0f);
}

void EnvironmentManager::SpawnGroundParticles(engine::Vector3 position, engine::Vector3 velocity,
                                              engine::Vector3 spread, int count) {
    // The count is tested before it sizes the vector, since a negative one would turn into a huge
    // unsigned size.
    if (!particle || count <= 0 || !WorldView::main) return;
    const Planet* planet = WorldView::main->ViewLocation().planet.Get();
    if (!planet) return;
    const engine::Color c = planet->GetTerrainColor(WorldView::ToGlobalPosition(position.XY()));
    engine::Random& random = engine::Random::shared();
    std::vector<engine::ParticleSystem::EmitParams> dust(static_cast<std::size_t>(count));
    for (engine::ParticleSystem::EmitParams& p : dust) {
        // Drawn in this order, so one seed gives one cloud.
        const float k = random.Range(0.8f, 1.1f);
        // One factor for all three axes, so the grains lie on the line from position - spread to
        // position + spread, not in a box.
        const float r = random.Range(-1.0f, 1.0f);
        p.position = position + spread * r;
        const engine::Vector2 u = random.InsideUnitCircle();
        const float q = random.Range(0.0f, 2.0f);
        // Adds at most 2 to the speed, and nothing along z.
        p.velocity = velocity + engine::Vector3(u.x, u.y, 0.0f) * q;
        const float w = random.Range(0.5f, 1.0f);
        const float h = random.Range(0.5f, 1.0f);
        const float o = random.Range(0.05f, 0.25f);
        // The shared factor o sets the overall size and w and h vary the shape, so width and
        // height run from 0.025 to 0.25.
        p.startSize = engine::Vector3(w * o, h * o, o);
        p.startColor = engine::Color(c.r * k, c.g * k, c.b * k, 1.0f);
    }
    particle->Spawn(dust);
}

// The far plane cap of the depth pass measures from the holders as they were last placed, before
// this call of Place moves them.
void EnvironmentManager::OnFrameEnd() {
    UpdateAtmosphereDepth();
    Place();
}

}  // namespace Tavo
