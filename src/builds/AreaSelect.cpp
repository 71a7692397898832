/*
 * Keeps a dragged rectangle as two opposite corners in world space and turns it into a selection
 * of parts. StartSelect puts both corners on one point, Drag moves the end corner, and EndSelect
 * sorts the coordinates into a box and hands the parts inside to the build menus, while
 * CancelSelect drops the rectangle without selecting. During a drag, Draw outlines it; the object
 * is registered with GLDrawer from OnStart to OnDestroy for this.
 */
#include "src/builds/AreaSelect.h"

#include "src/builds/BuildFeature.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/PolygonData.h"
#include "src/world/staging/StagingDrawer.h"

#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavo {

void AreaSelect::StartSelect(engine::Vector2 worldPoint) {
    selectionStart = worldPoint;
    selectionEnd = worldPoint;
    selecting = true;
}

void AreaSelect::Drag(engine::Vector2 delta) {
    // The delta is the movement since the last call, not a position, so the calls add up.
    selectionEnd = selectionEnd + delta;
}

void AreaSelect::CancelSelect() {
    selecting = false;
}

std::vector<Part*> AreaSelect::PartsInside(const std::vector<Part*>& parts, engine::Vector2 min,
                                           engine::Vector2 max) {
    const auto inside = [&](engine::Vector2 p) {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    };
    std::vector<Part*> found;
    for (Part* part : parts) {
        if (!part) continue;
        bool all = true;
        for (const PolygonData* module : part->GetClickPolygons()) {
            constexpr float inf = std::numeric_limits<float>::infinity();
            // The bounds start inverted, so the first vertex sets both ends. If no vertex comes,
            // low.x stays infinite and the test below rejects the part.
            engine::Vector2 low{inf, inf};
            engine::Vector2 high{-inf, -inf};
            if (module && module->polygon)
                PartGridUtility::ExpandBounds(low, high,
                                              module->polygon->GetVerticesWorld(*module->transform()));
            // Corners taken as they are, so a corner on the box's edge counts as inside.
            if (low.x == inf || !inside(low) || !inside(high)) {
                all = false;
                break;
            }
        }
        if (all) found.push_back(part);
    }
    return found;
}

void AreaSelect::EndSelect() {
    // The same box whichever way it was dragged.
    const engine::Vector2 min{std::min(selectionStart.x, selectionEnd.x),
                              std::min(selectionStart.y, selectionEnd.y)};
    // A drag from (5, 1) to (2, 4) gives the box from (2, 1) to (5, 4).
    const engine::Vector2 max{std::max(selectionStart.x, selectionEnd.x),
                              std::max(selectionStart.y, selectionEnd.y)};

    BuildSceneManager* manager = BuildSceneManager::main.Get();
    BuildGrid* build = manager ? manager->buildGrid.Get() : nullptr;
    BuildMenus* menus = manager ? manager->buildMenus.Get() : nullptr;
    // The callback runs for each grid that has a parts holder, with an empty list too when the box
    // caught nothing there.
    if (build && menus && menus->OnAreaSelect)
        for (const engine::Ref<PartGrid>& grid : {build->activeGrid, build->inactiveGrid})
            if (grid && grid->partsHolder)
                menus->OnAreaSelect(PartsInside(grid->partsHolder->parts, min, max));

    selecting = false;
    // A box of 2 by 2 has area 4 and does not count yet; 2 by 2.5 does.
    if (std::abs((max.x - min.x) * (max.y - min.y)) > kFeatureUseArea)
        BuildTutorialPopups::MarkUsed(BuildFeature::AreaSelect, true);
}

void AreaSelect::Draw() {
    if (!selecting) return;
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    BuildMenus* menus = manager ? manager->buildMenus.Get() : nullptr;
    // White remains when neither the staging drawer nor the selector can give a colour.
    engine::Color color{1, 1, 1, 1};
    if (menus && menus->IsEditingStage() && menus->stagingDrawer)
        color = menus->stagingDrawer->outlineColor;
    else if (BuildSelector* selector = manager ? manager->selector.Get() : nullptr)
        color = selector->outlineColor;
    const float depth = BuildSelector::LayerTopDepth(renderSortingManager, layer);
    // The corners go round the rectangle, each sharing one coordinate with the next; in another
    // order the outline would cross itself.
    BuildSelector::DrawClosedOutline({selectionStart,
                                      {selectionStart.x, selectionEnd.y},
                                      selectionEnd,
                                      {selectionEnd.x, selectionStart.y}},
                                     color, width, depth);
}

void AreaSelect::OnStart() {
    GLDrawer::Register(this);
    registered = true;
}

void AreaSelect::OnDestroy() {
    // The flag limits this to an object whose OnStart has registered it.
    if (registered) GLDrawer::Unregister(this);
    registered = false;
}

}  // namespace Tavo
