#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class MapPlanet;
class MapTimewarpTo;
class Planet;
class SelectableObject;
struct InputEndData;

// Opens and closes the map, draws each map frame in a fixed order, and turns a click on the map into a
// selection: a map object, or a point on the player's orbit.
class MapManager : public engine::Behaviour {
public:
    // One trajectory of this frame's orbit lines.
    struct OrbitRequest {
        SelectableObject* object = nullptr;
        bool showApsides = false;
        bool showLabels = false;
        float alpha = 1.0f;
    };
    // One planet name of this frame.
    struct NameRequest {
        MapPlanet* planet = nullptr;
        bool selected = false;  // a blank that keeps the selection menu's place under the planet
        bool target = false;
    };

    // What the map draws; active while the map is open. The scene puts it before the manager, so what it
    // holds has started (its line pools exist) by the time the manager first closes it.
    engine::Ref<engine::SceneObject> mapSystemHolder;
    engine::Ref<MapTimewarpTo> timewarpTo;
    Variables::Bool_Local mapMode;               // true while the map is open
    engine::Ref<engine::SceneObject> mapHolder;  // the map as a whole; it opens only while this is active

    void ToggleMap();
    // One whole map frame: everything drawn last frame goes, then all is drawn again.
    void DrawMap();
    void OnMapClick(const InputEndData& data);
    // Selects the map object at `point` (map units); false, and the selection kept, when there is none.
    bool TrySelectObject(engine::Vector2 point);
    // The hit with the lowest click depth, then the nearest; the earlier in the list on a full tie.
    SelectableObject* GetObjectAtPoint(engine::Vector2 point) const;
    static float GetSqrDistance(engine::Vector2 point, engine::Vector3 position);
    void ClearSelection();

    // Every object's lines once, with the settings of the last rule that named it, in first-named order.
    const std::vector<OrbitRequest>& CollectOrbitRequests();
    // Every planet's label once; a selected or targeted planet's replaces its plain one in place.
    const std::vector<NameRequest>& CollectNameRequests();

    // The alpha of a planet's dot and orbit line before any moon fade: a planet that is not significant
    // fades as the view moves far out.
    static float PlanetFade(const Planet& planet, double viewDistance);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnMapModeChange();
    void ResetDrawing();
    void DrawPlanetDots();
    void DrawOrbitLines();
    void DrawPlanetNames();
    void DrawPlanetName(engine::Vector2 normal, const MapPlanet& planet, bool selected, bool target);
    void DrawLandmarks();
    static void PlayClickSound();

    // Kept between frames so a frame allocates nothing once they are as large as the busiest one.
    std::vector<OrbitRequest> orbitRequests_;
    std::vector<NameRequest> nameRequests_;
};

}  // namespace Tavo
