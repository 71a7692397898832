/*
 * Carries out what all parts share: starting their modules, exploding or breaking off, filling the
 * statistics menu and gathering world geometry. Many methods look up modules by type through
 * GetModules and combine what those return, so they work with the set found at the first lookup of
 * that type. Overheating feeds into destruction: OnOverheat either ends in DestroyPart or breaks a
 * joint and leaves the part alive. Code that touches the rocket has to cope with none, as in the
 * build scene.
 */
#include "src/parts/Part.h"

#include "src/career/CareerManager.h"
#include "src/parts/Units.h"
#include "src/parts/geometry/PolygonData.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/LES_Module.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/parts/modules/SeparatorBase.h"
#include "src/parts/modules/SeparatorPanel.h"
#include "src/parts/modules/ToggleModule.h"
#include "src/parts/modules/WheelModule.h"
#include "src/parts/modules/VariablesDrawer.h"
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/ModelSetup.h"
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/parts/stats/PartStatsGroups.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationField.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/world/aero/Aero.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/EffectManager.h"
#include "src/world/scene/PartDrawSettings.h"

#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace Tavo {

namespace {

// Given to both rockets after a break-off, since they start out side by side where the joint was.
constexpr float kSplitImmunitySeconds = 1.5f;
// The part that breaks off keeps this share of its heat, so it does not overheat again at once.
constexpr float kBreakOffTemperatureFactor = 0.8f;
constexpr std::int32_t kMassRowPriority = 100;
// Far below the mass row's 100, which keeps the description as the last row.
constexpr std::int32_t kDescriptionRowPriority = -1000;

// A variable without a field gives an empty string, so callers test for emptiness and not for
// null.
std::string TextOf(const TranslationVariable& variable) {
    const TranslationField* field = variable.Field();
    return field ? field->ToText() : std::string();
}

}  // namespace

// Searches the tree afresh instead of using the GetModules cache, and includes inactive objects so
// that hidden modules are set up too.
void Part::InitializePart() {
    std::vector<I_InitializePartModule*> modules =
        sceneObject()->GetComponentsInChildren<I_InitializePartModule>(true);
    // The sort has to be stable to keep tree order among equals: priorities 11, 0, 11 run as
    // first, third, second.
    std::stable_sort(modules.begin(), modules.end(),
                     [](const I_InitializePartModule* a, const I_InitializePartModule* b) {
                         return a->Priority() > b->Priority();
                     });
    for (I_InitializePartModule* module : modules) module->Initialize();
}

engine::Vector3 Part::WorldCenterOfMass() {
    const engine::Vector2 local = centerOfMass.Value();
    return transform()->TransformPoint({local.x, local.y, 0.0f});
}

// The added 0.5 keeps the effect visible for a part of almost no mass; 3 tonnes give 2 x 3 + 0.5 =
// 6.5.
float Part::EffectSize() {
    return 2.0f * mass.Value() + 0.5f;
}

// The order matters: the explosion reads the part's transform, listeners run while the part is
// still joined, then the joints go, and the object is destroyed last.
void Part::DestroyPart(bool createExplosion, bool disconnectJoints, DestructionReason reason) {
    if (createExplosion) World::EffectManager::CreateExplosion(WorldCenterOfMass(), EffectSize());
    // Taken before raising, so a second request finds no listeners.
    const engine::HandlerList<Part&> destroyed = std::exchange(onPartDestroyed, {});
    destroyed.Invoke(*this);
    if (disconnectJoints)
        if (Rocket* owner = rocket.Get()) JointGroup::DestroyPart(*this, *owner, reason);
    engine::Destroy(sceneObject());
}

// Chooses between burning up and breaking off. The part is destroyed when the heat is not
// aerodynamic, when it has no joints, or when the heated module is a heat shield; otherwise it
// loses its first joint.
void Part::OnOverheat(World::Drag::HeatModuleBase& heated, bool fromAerodynamicHeating) {
    Rocket* owner = rocket.Get();
    // No rocket counts as no joints, which leads into the destroying branch and keeps owner from
    // being used as null below.
    const std::vector<JointGroup::Joint> joints =
        owner ? owner->jointsGroup.GetJoints(this) : std::vector<JointGroup::Joint>();
    if (!fromAerodynamicHeating || joints.empty() || heated.IsHeatShield()) {
        World::EffectManager::CreatePartOverheatEffect(WorldCenterOfMass(), EffectSize());
        DestroyPart(!fromAerodynamicHeating, true, DestructionReason::Overheat);
        return;
    }
    // Still joined: the part breaks off instead of burning up.
    bool split = false;
    Rocket* child = nullptr;
    JointGroup::DestroyJoint(joints.front(), *owner, split, child);
    World::EffectManager::CreatePartOverheatEffect(WorldCenterOfMass(), EffectSize());
    // A part held by several joints may still be attached here. Its temperature then stays as it
    // is, so it can overheat again and lose another joint.
    if (!split) return;
    owner->EnableCollisionImmunity(kSplitImmunitySeconds);
    if (child) child->EnableCollisionImmunity(kSplitImmunitySeconds);
    // Both halves are candidates, because the controls may have ended up on either side of the
    // break.
    if (owner->isPlayer.Value()) {
        std::vector<Rocket*> rockets{owner};
        if (child) rockets.push_back(child);
        Rocket::SetPlayerToBestControllable(rockets);
    }
    // Cools the module that overheated, which need not be the part itself: 1000 degrees become
    // 800.
    heated.SetTemperature(heated.Temperature() * kBreakOffTemperatureFactor);
}

void Part::DrawPartStats(const std::vector<Part*>& allParts, StatsMenu& menu,
                         const PartDrawSettings& settings) {
    if (settings.drawTitle) menu.DrawTitle(TextOf(displayName));
    // The first crew module takes over all remaining rows, so such a part gets no mass row or
    // description from here. With astronauts disabled it is drawn like any other part.
    if ((settings.buildStats || settings.worldStats) && HasModule<CrewModule>() &&
        !World::BuildFeatureFlags::DisableAstronauts) {
        GetModules<CrewModule>().front()->DrawStats(menu, settings);
        return;
    }
    // The last two functions add and remove the menu's refresh handler on mass, so the row can
    // follow a changing value. All three capture the part, which therefore has to outlive their
    // use.
    menu.DrawStat(
        kMassRowPriority, [this] { return Units::FormatMass(mass.Value(), false, 2); }, {},
        [this](const engine::Handler<>& refresh) { mass.OnChange() += refresh; },
        [this](const engine::Handler<>& refresh) { mass.OnChange() -= refresh; });
    for (I_PartStatsDrawer* drawer : GetModules<I_PartStatsDrawer>()) drawer->DrawStats(menu, settings);
    // Grouped rows of module types, in this order: resources, toggles, engines, separators, wheels,
    // docking ports, escape systems, variable drawers (PartStatsGroups::Draw, one line each).
    PartStatsGroups::Draw<ResourceModule>(
        *this, allParts, menu, settings, [](const ResourceModule& module) { return module.showDescription; },
        [](const ResourceModule& module) {
            // Keys by the address of the resource type: tanks naming the same type object share a
            // key, while two types with equal names do not.
            return std::to_string(reinterpret_cast<std::uintptr_t>(module.resourceType.get()));
        });
    PartStatsGroups::Draw<ToggleModule>(
        *this, allParts, menu, settings, [](ToggleModule&) { return true; },
        [](ToggleModule& module) { return module.GroupKey(); });
    // The constant empty key puts all engines into one group, as it does for separators, wheels,
    // docking ports and escape systems below.
    PartStatsGroups::Draw<EngineModule>(
        *this, allParts, menu, settings, [](const EngineModule&) { return true; },
        [](const EngineModule&) { return std::string(); });
    PartStatsGroups::Draw<SeparatorBase>(
        *this, allParts, menu, settings, [](SeparatorBase& m) { return m.ShowDescription(); },
        [](SeparatorBase&) { return std::string(); });
    PartStatsGroups::Draw<WheelModule>(
        *this, allParts, menu, settings, [](WheelModule&) { return true; },
        [](WheelModule&) { return std::string(); });
    PartStatsGroups::Draw<DockingPortModule>(
        *this, allParts, menu, settings, [](DockingPortModule&) { return true; },
        [](DockingPortModule&) { return std::string(); });
    PartStatsGroups::Draw<LES_Module>(
        *this, allParts, menu, settings, [](LES_Module&) { return true; },
        [](LES_Module&) { return std::string(); });
    PartStatsGroups::Draw<VariablesDrawer>(
        *this, allParts, menu, settings, [](VariablesDrawer&) { return true; },
        [](VariablesDrawer& module) { return module.GroupKey(); });
    if (settings.drawDescription) {
        const std::string text = TextOf(description);
        if (!text.empty()) menu.DrawText(kDescriptionRowPriority, text);
    }
}

// Segments are computed in world space on each call, so the result is a snapshot that a later move
// of the part makes stale.
std::vector<Line2> Part::GetAttachmentSurfacesWorld() {
    std::vector<Line2> out;
    for (SurfaceData* module : GetModules<SurfaceData>()) {
        if (!module->Attachment()) continue;
        for (const auto& chain : module->surfaces()) {
            const std::vector<Line2> segments = chain->GetSurfacesWorld();
            out.insert(out.end(), segments.begin(), segments.end());
        }
    }
    return out;
}

std::vector<PolygonData*> Part::GetClickPolygons() {
    std::vector<PolygonData*> out;
    for (PolygonData* module : GetModules<PolygonData>())
        if (module->Click()) out.push_back(module);
    return out;
}

std::vector<ConvexPolygon> Part::GetBuildColliderPolygons(bool onlyAttachByOverlap) {
    std::vector<ConvexPolygon> out;
    for (PolygonData* module : GetModules<PolygonData>()) {
        // The polygon test comes last but is needed: a module without an outline would be
        // dereferenced just below.
        if (!module->BuildCollider() || (onlyAttachByOverlap && !module->attachByOverlap) || !module->polygon)
            continue;
        // One outline can yield several convex pieces, so the result may be longer than the list
        // of modules.
        const std::vector<ConvexPolygon> pieces =
            module->polygon->GetConvexPolygonsWorld(*module->transform());
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

OwnershipState Part::GetOwnershipState() const {
    return CareerManager::PartAvailable(*this) ? OwnershipState::OwnedAndUnlocked
                                               : OwnershipState::NotUnlocked;
}

engine::Vector2 Part::Position() const {
    return transform()->localPosition().XY();
}

// Resets the local z to 0, so a depth set on the transform is lost.
void Part::SetPosition(engine::Vector2 position) {
    transform()->SetLocalPosition({position.x, position.y, 0.0f});
}

// Meshes and models are unrelated module types and a part can mix them, so both lists are told.
void Part::SetSortingLayer(const std::string& layerName) {
    for (BaseMesh* mesh : GetModules<BaseMesh>()) mesh->SetSortingLayer(layerName);
    for (ModelSetup* model : GetModules<ModelSetup>()) model->SetSortingLayer(layerName);
}

void Part::RegenerateMesh() {
    for (BaseMesh* mesh : GetModules<BaseMesh>()) mesh->GenerateMesh();
    for (ModelSetup* model : GetModules<ModelSetup>()) model->SetMesh();
    // Unlike the module lookup, panels on inactive objects are left alone.
    for (SeparatorPanel* panel : sceneObject()->GetComponentsInChildren<SeparatorPanel>(false))
        panel->FlipToLight();
}

std::string Part::Name() const {
    return TextOf(displayName);
}

// The part itself counts as Low; heat modules carry a tolerance of their own.
float Part::HeatTolerance() const {
    return World::Drag::Aero::GetHeatTolerance(World::Drag::HeatTolerance::Low);
}

}  // namespace Tavo
