#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <functional>
#include <vector>

namespace Tavo {

class PolygonData;

// The build scene's part selection and its outlines. For now the entry points others call.
class BuildSelector : public engine::Behaviour {
public:
    // Empties the selection.
    std::function<void()> DeselectAll = [] {};
    // Outlines the polygons (mirrored across the build area's centre line when `mirror`) at `depth`.
    static inline std::function<void(const std::vector<PolygonData*>& polygons, bool mirror,
                                     engine::Color color, float width, float depth)>
        DrawRegionalOutline = [](const std::vector<PolygonData*>&, bool, engine::Color, float, float) {};
};

}  // namespace Tavo
