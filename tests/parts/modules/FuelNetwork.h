#pragma once
#include "src/parts/Part.h"
#include "src/parts/ResourceType.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/Surfaces.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/FuelPipeModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/JointGroup.h"
#include "src/world/Rocket.h"
#include "src/world/RocketResources.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// One straight attachment segment in its object's local space.
class FuelTestSurface : public SurfaceData {
public:
    void Set(engine::Vector2 a, engine::Vector2 b) {
        SetSurfaces(
            {std::make_shared<const Surfaces>(std::vector<engine::Vector2>{a, b}, transform(), false)});
    }
    void Output() override {}
};

// Tanks, pipes and consumers on unit-square parts, and the rebuild the rocket runs whenever its parts
// change: tank groups by the joint walk, pipes' neighbours and flows, then every flow module's search.
// Parts stand on the y axis; a tank's top and bottom are attachment surfaces.
struct FuelNetwork {
    static std::shared_ptr<ResourceType> MakeResource(double resourceMass = 1.0, double transferRate = 5.0) {
        auto type = std::make_shared<ResourceType>();
        type->displayName.TranslatableName = "Liquid_Fuel";
        type->resourceUnit.TranslatableName = "Mass_Unit";
        type->resourceMass = resourceMass;
        type->transferRate = transferRate;
        return type;
    }

    // A tank part of `capacity` units (no structure) filled to `percent`, its lower left corner at `at`.
    static Part* MakeTank(const std::string& name, std::shared_ptr<const ResourceType> type, double capacity,
                          double percent, engine::Vector2 at) {
        Part* part = StandInRockets::MakePart(name);
        part->SetPosition(at);
        AddSurface(*part, "Top", {0, 1}, {1, 1});
        AddSurface(*part, "Bottom", {0, 0}, {1, 0});
        ResourceModule* tank = part->sceneObject()->AddComponent<ResourceModule>();
        tank->resourceType = std::move(type);
        tank->wetMass.SetValue(capacity);
        tank->dryMassPercent.SetValue(0.0);
        tank->resourcePercent.SetValue(percent);
        tank->Initialize();
        return part;
    }

    // A pipe part taking in at its top and giving out at its bottom (the other way round when `upwards`),
    // its lower left corner at `at`.
    static Part* MakePipe(const std::string& name, engine::Vector2 at, bool upwards = false) {
        Part* part = StandInRockets::MakePart(name);
        part->SetPosition(at);
        FuelPipeModule* pipe = part->sceneObject()->AddComponent<FuelPipeModule>();
        SurfaceData* top = AddSurface(*part, "Top", {0, 1}, {1, 1});
        SurfaceData* bottom = AddSurface(*part, "Bottom", {0, 0}, {1, 0});
        pipe->surface_In = upwards ? bottom : top;
        pipe->surface_Out = upwards ? top : bottom;
        return part;
    }

    struct FlowSpec {
        std::shared_ptr<const ResourceType> type;
        SourceSearchMode mode = SourceSearchMode::Surfaces;
        FlowType flowType = FlowType::Negative;
        float weight = 1.0f;
    };

    // A consumer part whose flows look through its top surface, its lower left corner at `at`.
    static Part* MakeConsumer(const std::string& name, const std::vector<FlowSpec>& flows,
                              engine::Vector2 at) {
        Part* part = StandInRockets::MakePart(name);
        part->SetPosition(at);
        SurfaceData* top = AddSurface(*part, "Top", {0, 1}, {1, 1});
        // Added inactive so the flows are in place when the module sets itself up.
        engine::SceneObject* holder = engine::SceneObject::Create("Flow", part->transform());
        holder->SetActive(false);
        FlowModule* module = holder->AddComponent<FlowModule>();
        for (const FlowSpec& spec : flows) {
            Flow& flow = module->sources.emplace_back();
            flow.resourceType = spec.type;
            flow.sourceSearchMode = spec.mode;
            flow.flowType = spec.flowType;
            flow.flowPercent = spec.weight;
            flow.surface = top;
        }
        holder->SetActive(true);
        return part;
    }

    static FlowModule& FlowOf(Part& part) { return *part.GetModules<FlowModule>().front(); }
    static ResourceModule& TankOf(Part& part) { return *part.GetModules<ResourceModule>().front(); }

    // What the rocket does whenever its parts change.
    static void Rebuild(Rocket& rocket) {
        SetupResourceGroups(rocket);
        std::vector<Part*> parts = rocket.jointsGroup.parts;
        for (Part* part : parts)
            for (ResourceModule* tank : part->GetModules<ResourceModule>()) tank->flowModules.clear();
        std::vector<FuelPipeModule*> pipes;
        for (Part* part : parts)
            for (FuelPipeModule* pipe : part->GetModules<FuelPipeModule>()) pipes.push_back(pipe);
        for (FuelPipeModule* pipe : pipes) pipe->FindNeighbours(rocket.jointsGroup);
        rocket.pipeFlows.clear();
        for (FuelPipeModule* pipe : pipes)
            if (std::optional<Rocket::PipeFlow> flow = pipe->FindFlow()) rocket.pipeFlows.push_back(*flow);
        for (Part* part : parts)
            for (FlowModule* module : part->GetModules<FlowModule>()) module->FindSources(rocket);
    }

    // The rocket's tank groups, on a resources component made when the rocket has none.
    static void SetupResourceGroups(Rocket& rocket) {
        if (!rocket.resources) {
            engine::SceneObject* object = engine::SceneObject::Create("Resources", rocket.transform());
            rocket.resources = object->AddComponent<RocketResources>();
        }
        rocket.resources->SetupResourceGroups(rocket);
    }

private:
    static SurfaceData* AddSurface(Part& part, const std::string& name, engine::Vector2 a,
                                   engine::Vector2 b) {
        engine::SceneObject* object = engine::SceneObject::Create(name, part.transform());
        FuelTestSurface* surface = object->AddComponent<FuelTestSurface>();
        surface->Set(a, b);
        return surface;
    }
};

}  // namespace Tavo::testing
