/*
 * Turns the part selection into lines on screen. Draw chooses a layer for each selected part and
 * hands its click polygons down through DrawOutline, DrawRegionalOutline and DrawClosedOutline,
 * which ends in GLDrawer calls. The mirrored ghost of the held parts takes the same path with its
 * corners reflected. The selector is registered with GLDrawer from OnStart until OnDestroy.
 */
#include "src/builds/BuildSelector.h"

#include "src/builds/BuildGrid.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/PolygonData.h"
#include "src/parts/rendering/RenderSortingManager.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <algorithm>

namespace Tavo {

namespace {

PartHolder* HolderOf(const engine::Ref<PartGrid>& grid) {
    return grid ? grid->partsHolder.Get() : nullptr;
}

// A missing grid or holder counts as not holding the part, so Draw can ask about a grid that is
// not set.
bool Holds(const engine::Ref<PartGrid>& grid, Part* part) {
    PartHolder* holder = HolderOf(grid);
    return holder && holder->ContainsPart(part);
}

}  // namespace

std::vector<Part*> BuildSelector::GetGroup(Part* part, bool& tookSelection) const {
    tookSelection = IsSelected(part);
    if (!tookSelection) return {part};
    std::vector<Part*> group = GetSelectedParts();
    const auto at = std::find(group.begin(), group.end(), part);
    // Moves the part to the front and keeps the others in order: {a, b, c} with c becomes {c, a,
    // b}. This relies on IsSelected and GetSelectedParts agreeing, since at + 1 needs a found
    // element.
    std::rotate(group.begin(), at, at + 1);
    return group;
}

void BuildSelector::DrawOutline(const std::vector<Part*>& parts, bool mirror, engine::Color color,
                                float width, float depth) {
    for (Part* part : parts)
        if (part) DrawRegionalOutline(part->GetClickPolygons(), mirror, color, width, depth);
}

void BuildSelector::DrawRegionalOutline(const std::vector<PolygonData*>& modules, bool mirror,
                                        engine::Color color, float width, float depth) {
    // Without a build area the centre line is x = 0.
    float centerX = 0.0f;
    if (BuildSceneManager* manager = BuildSceneManager::main.Get())
        if (BuildGridSize* grid = manager->buildGridSize.Get()) centerX = grid->centerX;
    for (const PolygonData* module : modules) {
        if (!module || !module->polygon) continue;
        std::vector<engine::Vector2> corners = module->polygon->GetVerticesWorld(*module->transform());
        // Reflects x across the centre line: with centerX 8, a corner at 5 goes to 11. The corners
        // are a local copy, so the part's own polygon stays as it was.
        if (mirror)
            for (engine::Vector2& corner : corners) corner.x = 2.0f * centerX - corner.x;
        DrawClosedOutline(corners, color, width, depth);
    }
}

void BuildSelector::DrawClosedOutline(const std::vector<engine::Vector2>& corners, engine::Color color,
                                      float width, float depth) {
    if (corners.empty()) return;
    GLDrawer::DrawCircles(corners, width / 2.0f, 12, color, depth);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector2 from = corners[i];
        // The modulo closes the shape: of four corners, the last (index 3) is joined to index 0.
        const engine::Vector2 to = corners[(i + 1) % corners.size()];
        GLDrawer::DrawLine({from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}, color, width, depth);
    }
}

float BuildSelector::LayerTopDepth(const engine::Ref<RenderSortingManager>& sorting,
                                   const std::string& layer) {
    const RenderSortingManager* used = sorting ? sorting.Get() : RenderSortingManager::main.Get();
    return used ? used->GetGlobalDepth(1.0f, layer) : 1.0f;
}

void BuildSelector::Draw() {
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    BuildMenus* menus = manager ? manager->buildMenus.Get() : nullptr;
    HoldGrid* hold = manager ? manager->holdGrid.Get() : nullptr;
    BuildGrid* build = manager ? manager->buildGrid.Get() : nullptr;

    // While a stage is being edited its parts are outlined by the stage list instead.
    if (!menus || !menus->IsEditingStage()) {
        // The active grid's layer is the fallback for a part found in neither the hold grid nor
        // the inactive grid. The hold grid is asked first.
        for (Part* part : GetSelectedParts()) {
            const std::string* layer = &activeBuildGridLayer;
            if (hold && Holds(hold->holdGrid, part))
                layer = &holdGridLayer;
            else if (build && Holds(build->inactiveGrid, part))
                layer = &inactiveBuildGridLayer;
            DrawOutline({part}, false, outlineColor, width, LayerTopDepth(renderSortingManager, *layer));
        }
    }

    // Covers all held parts, selected or not, and is drawn during stage editing too, as it stands
    // outside that check.
    if (manager && manager->symmetryMode && hold)
        if (PartHolder* held = HolderOf(hold->holdGrid))
            DrawOutline(held->parts, true, {1, 1, 1, kMirrorGhostAlpha}, width,
                        LayerTopDepth(renderSortingManager, holdGridLayer));
}

void BuildSelector::OnStart() {
    GLDrawer::Register(this);
    registered = true;
}

void BuildSelector::OnDestroy() {
    // OnDestroy can come without OnStart having run; the flag limits Unregister to a selector that
    // did register.
    if (registered) GLDrawer::Unregister(this);
    registered = false;
}

}  // namespace Tavo
