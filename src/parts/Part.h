#pragma once
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/util/Line2.h"
#include "src/parts/ModuleCache.h"
#include "src/parts/OwnershipState.h"
#include "src/parts/UsePartEvent.h"
#include "src/parts/Variants.h"
#include "src/parts/DestructionReason.h"
#include "src/parts/geometry/ConvexPolygon.h"
#include "src/translations/TranslationVariable.h"
#include "src/world/aero/HeatModuleBase.h"
#include "src/world/Rocket.h"

#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Tavo {

class BurnMark;
class OrientationModule;
class PolygonData;
class StatsMenu;
class TranslationField;
struct PartDrawSettings;
namespace Variables {
class VariablesModule;
}

// The root component of every rocket part. A part holds what all parts have (names, mass, orientation,
// variables, variants, heat state, its rocket); everything it can do lives in modules on its object and
// below, which the rest of the game finds by type through GetModules.
class Part : public World::Drag::HeatModuleBase, public Rocket::I_Rocket {
public:
    TranslationVariable displayName;
    TranslationVariable pickCategoryName;      // picker heading
    TranslationVariable description;           // last row of the statistics
    Variables::Composed_Float mass;            // tonnes
    Variables::Composed_Vector2 centerOfMass;  // local
    engine::Ref<OrientationModule> orientation;
    engine::Ref<Variables::VariablesModule> variablesModule;
    std::vector<Variants> variants;
    UsePartEvent onPartUsed;
    engine::Ref<BurnMark> burnMark;  // only once the part was burned
    engine::Ref<Rocket> rocket;      // none in the build scene

    float temperature = -std::numeric_limits<float>::infinity();  // degrees Celsius; -inf: never heated
    std::int32_t lastAppliedHeatIndex = -1;
    float exposedSurface = 0.0f;

    engine::HandlerList<Part&> aboutToDestroy;   // raised by the build scene before it deletes parts
    engine::HandlerList<Part&> onPartDestroyed;  // raised once, by DestroyPart

    // Every module of type T (a component or an interface) on this object and below, inactive ones too,
    // in tree order. Found once per type: modules added later are not seen.
    template <class T>
    const std::vector<T*>& GetModules() {
        return modules_.Modules<T>(
            [this](std::vector<T*>& out) { sceneObject()->GetComponentsInChildren(out, true); });
    }
    template <class T>
    std::int32_t GetModuleCount() {
        return modules_.ModuleCount<T>([this] {
            return static_cast<std::int32_t>(sceneObject()->GetComponentsInChildren<T>(true).size());
        });
    }
    template <class T>
    bool HasModule() {
        return GetModuleCount<T>() > 0;
    }

    // Runs every I_InitializePartModule, highest priority first; equal priorities in tree order.
    void InitializePart();
    void DestroyPart(bool createExplosion, bool disconnectJoints, DestructionReason reason);
    // The shared overheat reaction; `heated` is the part itself or one of its heat modules.
    void OnOverheat(World::Drag::HeatModuleBase& heated, bool fromAerodynamicHeating);
    // Queues this part's rows; `allParts` are all parts shown together, this one among them.
    void DrawPartStats(const std::vector<Part*>& allParts, StatsMenu& menu, const PartDrawSettings& settings);

    std::vector<Line2> GetAttachmentSurfacesWorld();
    std::vector<PolygonData*> GetClickPolygons();
    // World convex pieces of the build-collider outlines (only those attaching by overlap, when asked).
    std::vector<ConvexPolygon> GetBuildColliderPolygons(bool onlyAttachByOverlap);
    bool IsFront() const { return false; }
    OwnershipState GetOwnershipState() const;

    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 position);
    void SetSortingLayer(const std::string& layerName);
    void RegenerateMesh();
    // Null when the text table has no entry for the name.
    const TranslationField* GetDisplayName() const { return displayName.Field(); }

    // Heating.
    std::string Name() const override;
    bool IsHeatShield() const override { return false; }
    float Temperature() const override { return temperature; }
    void SetTemperature(float value) override { temperature = value; }
    int LastAppliedIndex() const override { return lastAppliedHeatIndex; }
    void SetLastAppliedIndex(int value) override { lastAppliedHeatIndex = value; }
    float ExposedSurface() const override { return exposedSurface; }
    void SetExposedSurface(float value) override { exposedSurface = value; }
    float HeatTolerance() const override;
    void OnOverheat(bool fromAerodynamicHeating) override { OnOverheat(*this, fromAerodynamicHeating); }

    void SetRocket(Rocket* owner) override { rocket = owner; }

private:
    // Where explosions and overheat bursts appear, and how big: 2 x mass + 0.5.
    engine::Vector3 WorldCenterOfMass();
    float EffectSize();

    ModuleCache modules_;
};

}  // namespace Tavo
