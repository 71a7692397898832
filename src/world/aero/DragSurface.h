#pragma once
#include "src/foundation/util/DragValidity.h"
#include "src/foundation/util/Line2.h"
#include "src/world/aero/HeatModuleBase.h"

#include "engine/core/Ref.h"

#include <memory>
#include <utility>

namespace Tavo::World::Drag {

// One edge of a vehicle's outline in the flow frame (the airflow comes from +y), with the heatable object
// that owns it and that object's validity flag. The edges made from outlines run left to right.
struct DragSurface {
    engine::Ref<HeatModuleBase> heatModule;  // empty for an edge that heats nothing
    std::shared_ptr<DragValidity> valid;
    Line2 line;

    DragSurface() = default;
    DragSurface(engine::Ref<HeatModuleBase> module, std::shared_ptr<DragValidity> validity, Line2 edge)
        : heatModule(std::move(module)), valid(std::move(validity)), line(edge) {}
};

}  // namespace Tavo::World::Drag
