#pragma once
#include "src/builds/LineDrawer.h"
#include "src/parts/PartSelection.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Tavo {

class Part;
class PolygonData;
class RenderSortingManager;

// The build scene's part selection. Each drawn frame it outlines every selected part on the layer of the
// grid that holds it and, in symmetry mode, the mirror image of the held parts.
class BuildSelector : public PartSelection, public LineDrawer {
public:
    engine::Color outlineColor{1, 1, 1, 1};
    float width = 0.1f;
    std::string holdGridLayer;
    std::string activeBuildGridLayer;
    std::string inactiveBuildGridLayer;
    engine::Ref<RenderSortingManager> renderSortingManager;

    static constexpr float kMirrorGhostAlpha = 0.3f;

    // The selection with `part` first when it is selected (tookSelection true), else the part alone.
    std::vector<Part*> GetGroup(Part* part, bool& tookSelection) const;

    // The click outlines of the parts.
    static void DrawOutline(const std::vector<Part*>& parts, bool mirror, engine::Color color, float width,
                            float depth);
    // Each module's world outline, mirrored across the build area's centre line when `mirror`: a disc on
    // every corner and a line along every edge, closed.
    static void DrawRegionalOutline(const std::vector<PolygonData*>& modules, bool mirror,
                                    engine::Color color, float width, float depth);
    // Discs on the corners and lines between consecutive ones, the last joined to the first.
    static void DrawClosedOutline(const std::vector<engine::Vector2>& corners, engine::Color color,
                                  float width, float depth);

    // The global depth at the top of the layer's slice, by the given sorting or else the scene's.
    static float LayerTopDepth(const engine::Ref<RenderSortingManager>& sorting, const std::string& layer);

    void Draw() override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool registered = false;
};

}  // namespace Tavo
