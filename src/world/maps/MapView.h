#pragma once
#include "src/world/scene/MapObject_Local.h"

#include "src/foundation/util/Double2.h"
#include "src/foundation/variables/Double2_Local.h"
#include "src/foundation/variables/Double_Local.h"

#include "engine/core/Behaviour.h"

#include <functional>

namespace Tavo {

class MapPlanet;
class SelectableObject;

// The map's camera rig: what it follows and how far out it is.
class MapView : public engine::Behaviour {
public:
    MapObject_Local target;
    Variables::Double2_Local position;  // offset from the target, m
    Variables::Double_Local distance;   // map zoom

    // Focus on the object, or off it again; `factor` scales the zoom.
    std::function<void(SelectableObject* object, double factor)> ToggleFocus = [](SelectableObject*, double) {
    };
    // Glide the view to a position around a map planet at a zoom distance.
    std::function<void(MapPlanet* planet, Double2 position, double distance)> SetViewSmooth =
        [](MapPlanet*, Double2, double) {};

    // A map-space size that looks the same on screen at any zoom.
    float ToConstantSize(float size) const;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
