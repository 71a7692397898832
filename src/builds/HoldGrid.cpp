/*
 * Carries parts between the pointer and the build grid. A press on a build part only stores a take
 * in pendingTake; confirming it lifts the parts into the hold grid, while picked, imported and
 * copied parts are added there directly. Drags add to position, and its change handler snaps the
 * hold grid, so the unsnapped request and the snapped place stay separate values. EndHold closes a
 * hold: it clears the hold state, then hands the parts to the build grid or destroys them.
 */
#include "src/builds/HoldGrid.h"

#include "src/app/Base.h"
#include "src/audio/SoundPlayer.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/PartGrid.h"
#include "src/builds/PickGrid.h"
#include "src/builds/UndoManager.h"
#include "src/builds/ColliderEntry.h"
#include "src/foundation/util/MathUtility.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/parts/DestructionReason.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartCreationMode.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/modules/MagnetModule.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/HandlerList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <span>

namespace Tavo {

namespace {

BuildSceneManager* Manager() {
    return BuildSceneManager::main.Get();
}

// The member pointer picks the effect; with no player, or the effect unset, nothing is played.
void PlaySound(const std::shared_ptr<const SoundEffect> SoundPlayer::*which) {
    SoundPlayer* player = Base::sound.Get();
    if (player && player->*which) player->PlaySound_2D(*(player->*which), 1.0f);
}

// Undo indexes are counted up from startIndex, so the parts must sit next to each other in the
// hold grid: three parts from index 2 are recorded as 2, 3 and 4. Callers adding parts must
// therefore read the list size before the add.
void RecordHoldAction(const std::vector<Part*>& parts, int startIndex, bool add) {
    UndoManager* undo = UndoManager::main.Get();
    if (!undo || parts.empty()) return;
    std::vector<int> indexes(parts.size());
    std::iota(indexes.begin(), indexes.end(), startIndex);
    undo->RecordPartAction(std::make_shared<UndoManager::AddPart>(parts, std::move(indexes), add,
                                                                  UndoManager::GridType::HoldGrid),
                           false);
}

// The box of every corner of the pieces; a negative width when they have none.
engine::Rect BoundsOfPieces(const std::vector<ConvexPolygon>& pieces) {
    // Starting inside out lets the first corner set both ends. With no corner the width stays
    // below zero, which GetObstacles tests for.
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Vector2 min{inf, inf};
    engine::Vector2 max{-inf, -inf};
    for (const ConvexPolygon& piece : pieces) PartGridUtility::ExpandBounds(min, max, piece.vertices());
    return engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Boxes that are apart cannot hold pieces overlapping by the build rule, which asks for a penetration.
bool BoxesApart(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so boxes that merely touch, such as one ending at x = 2 and one
    // starting there, still go on to the exact test.
    return a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() || b.yMax() < a.yMin();
}

}  // namespace

void HoldGrid::OnCreate() {
    position.OnChange() += engine::Handler<>::Bind(this, &HoldGrid::ApplyHoldPosition);
}

void HoldGrid::OnStart() {
    GLDrawer::Register(this);
    registered_ = true;
}

// The flag keeps an object destroyed before OnStart ran from unregistering a drawer it never
// registered.
void HoldGrid::OnDestroy() {
    if (registered_) GLDrawer::Unregister(this);
    registered_ = false;
}

const std::vector<Part*>& HoldGrid::HeldParts() const {
    return PartGrid::PartsOf(holdGrid);
}

bool HoldGrid::HasParts(bool includePending) const {
    return !HeldParts().empty() || (includePending && pendingTake);
}

// --- Pointer events ---

void HoldGrid::OnInputStart(const InputStartData& data) {
    const engine::Vector2 point = data.position.World(0.0f);
    // A pending take counts as held, so another press cannot replace it with a different part.
    if (!HasParts(true)) {
        PrepareTakeFromBuildGrid(point);
        return;
    }
    if (!importMode) return;
    // An import follows the pointer only when the press lands on, or within the click threshold
    // of, one of its parts.
    draggingParts = PartGridUtility::GetClickedPart(HeldParts(), point, kClickThreshold).has_value();
    if (draggingParts && forDuplicate) {
        // A dragged copy is placed on release like any held group.
        importMode = false;
        ShowImportLayer(false);
    }
}

bool HoldGrid::PrepareTakeFromBuildGrid(engine::Vector2 point) {
    BuildGrid* build = buildGrid.Get();
    PartPolygonHit hit(nullptr, nullptr);
    if (!build || !build->RaycastParts(point, hit) || !hit.part) return false;
    // The request starts at the build grid's origin, so drags made before the take runs add up as
    // an offset from it. TakeFromBuildGrid later applies that offset to the parts.
    position.SetValue(build->transform()->position().XY());
    bool tookSelection = false;
    std::vector<Part*> group =
        selector ? selector->GetGroup(hit.part, tookSelection) : std::vector<Part*>{hit.part};
    // Kept as refs because a part may be destroyed between the press and the take, which would
    // leave a raw pointer dangling.
    std::vector<engine::Ref<Part>> kept(group.begin(), group.end());
    pendingTake = [this, kept = std::move(kept), tookSelection] {
        // A part gone since the press is not taken.
        std::vector<Part*> parts;
        for (const engine::Ref<Part>& part : kept)
            if (part) parts.push_back(part.Get());
        if (!parts.empty()) TakeFromBuildGrid(parts, tookSelection);
    };
    draggingParts = true;
    return true;
}

bool HoldGrid::ConfirmTakeParts_BuildGrid() {
    if (!pendingTake) return false;
    // The take is moved out and the member cleared before it runs, so HasParts no longer reports
    // it as pending meanwhile. The explicit null is needed because a moved-from std::function has
    // no specified state.
    const std::function<void()> take = std::move(pendingTake);
    pendingTake = nullptr;
    take();
    PlaySound(&SoundPlayer::pickupSound);
    return true;
}

void HoldGrid::OnAnotherInputStart() {
    // Both flags are tested because pressing on held copies clears importMode but leaves
    // forDuplicate set; such copies must stay in the hold too.
    if (importMode || forDuplicate)
        draggingParts = false;
    else
        EndHold(false);
}

void HoldGrid::Drag(engine::Vector2 worldDelta) {
    // The sum is kept unsnapped. If the snapped place were stored instead, three drags of 0.1
    // would each round back to 0 on the 0.5 grid; here they reach 0.3, which rounds to 0.5.
    if (draggingParts) position.SetValue(position.Value() + worldDelta);
}

void HoldGrid::OnInputEnd(const InputEndData& data) {
    draggingParts = false;
    engine::Rect bounds;
    const engine::Vector2 centre =
        PartGridUtility::GetBuildBounds(bounds, true, HeldParts()) ? bounds.center() : engine::Vector2{0, 0};
    BuildSceneManager* manager = Manager();
    const PickGrid* picker = manager ? manager->pickGrid.Get() : nullptr;
    const BuildGridSize* area = manager ? manager->buildGridSize.Get() : nullptr;
    const bool overPicker = picker && picker->IsShown() && picker->IsInsideGrid(centre);
    const bool destroy = overPicker || (area && !area->InsideGrid(centre, kAreaMargin));
    // An import survives the end of a drag and is placed only by a tap, or destroyed when let go
    // over the picker or off the area. Other holds end on each release, which also discards a take
    // that was never confirmed.
    if (!importMode || destroy || data.click) EndHold(destroy);
}

// --- Taking and letting go ---

void HoldGrid::TakeFromBuildGrid(const std::vector<Part*>& parts, bool tookSelection) {
    BuildGrid* build = buildGrid.Get();
    PartGrid* hold = holdGrid.Get();
    if (!build || !hold) return;
    UndoManager* undo = UndoManager::main.Get();
    if (undo) undo->CreateNewStep("Take from grid");
    build->RemoveParts(true, true, parts);

    BuildSceneManager* manager = Manager();
    if (manager && manager->symmetryMode) {
        // Taken now that the parts are off the grids, so it lists neither them nor a part twice.
        const std::vector<Part*> mirror = build->GetDistinctMirrorParts(parts);
        // Listeners are told while the part is still on the grid; removal, deselection and
        // destruction follow in that order.
        for (Part* part : mirror) part->aboutToDestroy.Invoke(*part);
        build->RemoveParts(true, true, mirror);
        if (selector) selector->Deselect(mirror);
        for (Part* part : mirror) part->DestroyPart(false, false, DestructionReason::Intentional);
    }

    // The hold origin goes to the build grid's origin while the parts are added, so they keep
    // their places, and then back to the request, which carries them along. With the build grid at
    // (0, 0) and 1.2 already dragged, the parts join at 0 and then move as one for a request of
    // 1.2.
    const engine::Vector2 previous = position.Value();
    MoveHoldOrigin(build->transform()->position().XY());
    const int startIndex = static_cast<int>(HeldParts().size());
    hold->AddParts(parts);
    position.SetValue(previous);
    RecordHoldAction(parts, startIndex, true);

    if (tookSelection && manager)
        if (BuildMenus* menus = manager->buildMenus.Get()) menus->attachedPartMenuState.Close();
}

void HoldGrid::EndHold(bool destroy) {
    // A copy, since the parts are still needed after they have left the hold grid.
    const std::vector<Part*> held = HeldParts();
    if (destroy) {
        for (Part* part : held) part->aboutToDestroy.Invoke(*part);
    } else if (!held.empty()) {
        // Snaps once more against the rocket as it is now, as the change handler has not run if
        // the request stayed the same.
        ApplyHoldPosition();
    }
    // The whole list leaves, so its indexes start at 0. This is recorded while the parts are still
    // in the hold grid.
    RecordHoldAction(held, 0, false);

    pendingTake = nullptr;
    importMode = false;
    forDuplicate = false;
    ShowImportLayer(false);
    // The callback is taken out of the member before the call, so it runs once, and a hold it
    // starts can store its own. It runs before the parts reach the build grid or are destroyed.
    if (PlacedCallback placed = std::exchange(onPlaced, nullptr)) placed(!destroy);
    draggingParts = false;
    if (PartGrid* hold = holdGrid.Get()) hold->RemoveParts(held);

    BuildSceneManager* manager = Manager();
    if (destroy) {
        if (selector) selector->Deselect(held);
        for (Part* part : held) part->DestroyPart(false, false, DestructionReason::Intentional);
        // An empty hold can arrive here as a destroy, because OnInputEnd uses (0, 0) as the centre
        // when there are no bounds; it makes no sound.
        if (!held.empty() && manager) manager->destroyPartSound.Play2D();
        return;
    }
    // A tap on a build part ends a take that never ran: nothing to place or sound.
    if (held.empty()) return;
    BuildGrid* build = buildGrid.Get();
    if (!build) return;
    build->AddParts(true, true, true, held);
    PlaySound(&SoundPlayer::dropSound);
    if (manager && manager->symmetryMode) DropMirrorCopy(held);

    // Surface snapping may have turned the hold grid; the saved turn follows the part's transform, and
    // stays as written where only whole turns differ.
    for (Part* part : held) {
        OrientationModule* module = part->orientation.Get();
        if (!module) continue;
        Orientation orientation = module->orientation.Value();
        const float turn = part->transform()->localEulerAngles().z;
        // The remainder drops whole turns: a saved -90 against a transform reading of 270 differs
        // by 360, which gives 0, so -90 stays. A saved 90 against 97 gives 7 and is rewritten.
        if (std::abs(std::remainder(turn - orientation.z, 360.0f)) <= kTurnTolerance) continue;
        orientation.z = turn;
        // The transform already stands at this turn, so the value is stored without running the
        // change handlers.
        module->orientation.SetValueWithoutNotify(orientation);
    }
}

void HoldGrid::DropMirrorCopy(const std::vector<Part*>& parts) {
    BuildGrid* build = buildGrid.Get();
    PartsLoader* loader = Base::partsLoader.Get();
    if (!build || !loader) return;
    const BuildGridSize* area = build->gridSize.Get();
    const float centerX = area ? area->centerX : 0.0f;
    engine::Rect bounds;
    const bool hasBounds = PartGridUtility::GetBuildBounds(bounds, false, parts);
    // A group crossing the centre line would overlap its own mirror image: with the line at 0, a
    // box from -1 to 2 mirrors to -2 to 1. It is copied only when part clipping is on. A box that
    // just touches the line is not counted as crossing.
    const bool straddles = hasBounds && bounds.xMin() < centerX && centerX < bounds.xMin() + bounds.width;
    if ((!hasBounds || straddles) && !World::CheatsMenu::Current().partClipping) return;
    const std::string layer = build->activeGrid ? build->activeGrid->selectedLayer : std::string();
    const std::vector<Part*> copies = loader->DuplicateParts(layer, parts);
    PartGridUtility::ApplyOrientation(Orientation(-1, 1, 0), {centerX, 0.0f}, copies);
    build->AddParts(true, true, true, copies);
}

void HoldGrid::TakePart_PickGrid(const VariantRef& variant, engine::Vector2 point) {
    // What is already held is dropped onto the build grid first, even if creating the new part
    // then fails.
    if (HasParts(false)) EndHold(false);
    PartsLoader* loader = Base::partsLoader.Get();
    PartGrid* hold = holdGrid.Get();
    if (!loader || !hold) return;
    MoveHoldOrigin(point + engine::Vector2{0.0f, 1.0f});
    Part* part = loader->CreatePart(variant, false);
    if (!part) return;
    hold->AddParts({part});
    // Standing at the world origin, the part's bounds read as offsets from its own origin. A box
    // with x from 0 to 2 and y from -1 to 3 gives a local position of (-1, 1), which brings its
    // bottom centre onto the hold origin. Without bounds the part sits at the origin itself.
    part->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    engine::Rect bounds;
    engine::Vector2 local{0.0f, 0.0f};
    if (PartGridUtility::GetBuildBounds(bounds, true, {part}))
        local = MathUtility::RoundToStep(engine::Vector2{-bounds.center().x, -bounds.yMin()}, kGridStep);
    part->transform()->SetLocalPosition({local.x, local.y, 0.0f});
    if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("Take from pick");
    const auto& parts = HeldParts();
    // The hold grid decides the order of its list, so the index is looked up after the add.
    const auto at = std::find(parts.begin(), parts.end(), part);
    RecordHoldAction({part}, static_cast<int>(at - parts.begin()), true);
}

void HoldGrid::ImportBlueprint(const Blueprint& blueprint, PlacedCallback callback) {
    PartsLoader* loader = Base::partsLoader.Get();
    PartGrid* hold = holdGrid.Get();
    if (!loader || !hold) return;
    std::vector<Part*> parts =
        loader->CreateParts(blueprint.parts, nullptr, hold->selectedLayer, PartCreationMode::Allow).first;
    // Entries for which no part was made are null and must go before the list is measured, moved
    // or held.
    std::erase(parts, nullptr);
    engine::Rect bounds;
    BuildSceneManager* manager = Manager();
    const BuildCamera* camera = manager ? manager->buildCamera.Get() : nullptr;
    // Centres the design on the view: a camera at (5, 5) and a bounds centre of (2, 1) move it by
    // (3, 4). With no camera or no bounds the parts keep the positions they were created with.
    if (camera && PartGridUtility::GetBuildBounds(bounds, true, parts))
        PartGridUtility::MoveParts(camera->CameraPosition() - bounds.center(), true, parts);
    StartImportOrDuplicate(parts, false, true, std::move(callback));
}

void HoldGrid::HoldNewParts(const std::vector<Part*>& parts, bool duplicate, bool recordUndo,
                            PlacedCallback callback) {
    PartGrid* hold = holdGrid.Get();
    if (!hold) return;
    // With the hold origin at zero before the add, the parts keep the world positions they came
    // with.
    MoveHoldOrigin({0.0f, 0.0f});
    const int startIndex = static_cast<int>(HeldParts().size());
    hold->AddParts(parts);
    if (recordUndo) {
        if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("Import or duplicate");
        RecordHoldAction(parts, startIndex, true);
    }
    // Makes OnInputEnd keep the parts through drags until a tap. It is set before the menus
    // refresh, so they see the import as active.
    importMode = true;
    if (BuildSceneManager* manager = Manager())
        if (BuildMenus* menus = manager->buildMenus.Get(); menus && menus->UpdateSelectUI)
            menus->UpdateSelectUI();
    onPlaced = std::move(callback);
    forDuplicate = duplicate;
    ShowImportLayer(true);
}

void HoldGrid::MoveHoldOrigin(engine::Vector2 value) {
    const engine::Vector2 before = position.Value();
    position.SetValue(value);
    // An unchanged value does not run the change handler, so the hold grid is placed by hand. It
    // may stand elsewhere than the request because of snapping.
    if (position.Value() == before) ApplyHoldPosition();
}

void HoldGrid::ShowImportLayer(bool shown) {
    if (engine::SceneObject* layer = blueImportLayer.Get()) layer->SetActive(shown);
}

// --- Snapping ---

void HoldGrid::PlaceHoldGrid(engine::Vector2 worldPoint) {
    if (PartGrid* hold = holdGrid.Get()) {
        engine::Transform& t = *hold->transform();
        // Only x and y move; the depth is kept.
        t.SetPosition({worldPoint.x, worldPoint.y, t.position().z});
    }
}

void HoldGrid::ApplyHoldPosition() {
    if (!holdGrid) return;
    // With the flag set, magnets and the 0.5 grid decide the place; otherwise surfaces and adapt
    // points do, and these may also turn the hold grid.
    if (World::BuildFeatureFlags::DisableNewBuild)
        PlaceHoldGrid(SnapPosition(position.Value()));
    else
        SnapBySurfaces(position.Value());
}

const std::vector<HoldGrid::Obstacle>& HoldGrid::GetObstacles() {
    const BuildGrid* build = buildGrid.Get();
    if (!build) {
        obstacles_.clear();
        return obstacles_;
    }
    // Bounds are taken again only for outlines whose pieces were replaced since the last call. Entries
    // keep their order, so the old list is walked along with the new one.
    std::vector<Obstacle> next;
    next.reserve(build->buildColliders.size());
    std::size_t old = 0;
    for (const std::unique_ptr<ColliderEntry>& entry : build->buildColliders) {
        const std::shared_ptr<const std::vector<ConvexPolygon>>& pieces = entry->convexPieces;
        if (!pieces) continue;
        const auto same = [&](std::size_t at) {
            // Compared by pointer, not by content. The stored shared_ptr keeps the old pieces
            // alive, so a new set cannot turn up at the same address and pass for them.
            return at < obstacles_.size() && obstacles_[at].pieces == pieces;
        };
        // Looking one ahead copes with a single removed entry: from A B C to A C, C is found at
        // old + 1. A replaced entry matches neither and leaves old where it is, so the next one is
        // found at old + 1. After larger gaps the bounds are simply worked out again.
        if (same(old) || same(old + 1)) {
            if (!same(old)) ++old;  // the entry before it went
            next.push_back(std::move(obstacles_[old++]));
            continue;
        }
        Obstacle& obstacle = next.emplace_back();
        obstacle.pieces = pieces;
        obstacle.bounds = BoundsOfPieces(*pieces);
        obstacle.any = obstacle.bounds.width >= 0.0f;
    }
    obstacles_ = std::move(next);
    return obstacles_;
}

bool HoldGrid::OverlapsAt(engine::Vector2 q, const std::vector<Obstacle>& obstacles) {
    PartGrid* hold = holdGrid.Get();
    if (!hold) return false;
    engine::Transform& t = *hold->transform();
    const engine::Vector3 before = t.position();
    // The hold grid is moved only to read the pieces at q and is put back at once. Going through
    // position would start the snapping again.
    t.SetPosition({q.x, q.y, before.z});
    const std::vector<ConvexPolygon> held = PartGridUtility::GetAllBuildColliderPieces(HeldParts());
    t.SetPosition(before);

    if (held.empty()) return false;
    const engine::Rect box = BoundsOfPieces(held);
    for (const Obstacle& obstacle : obstacles) {
        if (!obstacle.any || BoxesApart(box, obstacle.bounds)) continue;
        if (Polygon::IntersectBoundsFirst(held, *obstacle.pieces, PartGridUtility::kOverlapTolerance))
            return true;
    }
    return false;
}

engine::Vector2 HoldGrid::SnapPosition(engine::Vector2 p) {
    // The magnet offsets are measured from where the held parts stand, so the hold grid must be at
    // p first; p + offset is then the snapped origin.
    PlaceHoldGrid(p);
    const engine::Vector2 grid = MathUtility::RoundToStep(p, kGridStep);
    const std::vector<Part*>& held = HeldParts();
    if (held.empty()) return grid;
    const std::vector<Obstacle>& obstacles = GetObstacles();

    const std::vector<MagnetModule*> heldMagnets = PartGridUtility::GetModulesOfParts<MagnetModule>(held);
    if (heldMagnets.size() <= kMaxMagnetModules && !heldMagnets.empty()) {
        const BuildGrid* build = buildGrid.Get();
        const std::vector<MagnetModule*> buildMagnets = PartGridUtility::GetModulesOfParts<MagnetModule>(
            build ? PartGrid::PartsOf(build->activeGrid) : std::vector<Part*>{});
        const std::vector<engine::Vector2> offsets =
            MagnetModule::GetAllSnapOffsets(heldMagnets, buildMagnets, kMagnetSnapDistance);
        std::vector<std::pair<float, engine::Vector2>> byLength;
        byLength.reserve(offsets.size());
        for (const engine::Vector2 offset : offsets) byLength.emplace_back(offset.Magnitude(), offset);
        // Equal lengths keep the order they were found in, so a drop is repeatable.
        std::stable_sort(byLength.begin(), byLength.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Shortest first, so the first clear offset is the nearest one. Magnet snaps have to be
        // clear even when part clipping is on; only the grid fallback below skips that test.
        for (const auto& [length, offset] : byLength)
            if (!OverlapsAt(p + offset, obstacles)) return p + offset;
    }

    if (World::CheatsMenu::Current().partClipping || !OverlapsAt(grid, obstacles)) return grid;
    // Each nudge of 0.4 can tip the rounding into a neighbouring grid point. For p = (0.2, 0) with
    // (0, 0) blocked, the candidates are (0, 0), (0.5, 0), (0, 0.5) and (0, -0.5), and (0.5, 0)
    // wins if clear, at squared distance 0.09 against 0.29.
    const engine::Vector2 nudges[] = {{-kNudge, 0.0f}, {kNudge, 0.0f}, {0.0f, kNudge}, {0.0f, -kNudge}};
    bool found = false;
    engine::Vector2 best = grid;
    float bestDistance = 0.0f;
    for (const engine::Vector2 nudge : nudges) {
        const engine::Vector2 candidate = MathUtility::RoundToStep(p + nudge, kGridStep);
        const float distance = (candidate - p).SqrMagnitude();
        // The cheap distance test comes before the overlap test, and an equal distance keeps the
        // earlier nudge. If no candidate is clear, the overlapping grid point is returned.
        if (found && distance >= bestDistance) continue;
        if (OverlapsAt(candidate, obstacles)) continue;
        found = true;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

// --- Magnet icons ---

float HoldGrid::BuildLayerBottomDepth() const {
    // An assigned sorting manager takes precedence over the shared one; with neither, the depth is
    // 0.
    const RenderSortingManager* sorting =
        renderSortingManager ? renderSortingManager.Get() : RenderSortingManager::main.Get();
    return sorting ? sorting->GetGlobalDepth(0.0f, buildLayer) : 0.0f;
}

void HoldGrid::Draw() {
    // The icons belong to magnet snapping, so they are hidden while surfaces do the snapping and
    // during an import.
    if (!World::BuildFeatureFlags::DisableNewBuild || importMode) return;
    const std::vector<Part*>& held = HeldParts();
    if (held.empty()) return;
    const std::vector<MagnetModule*> heldMagnets = PartGridUtility::GetModulesOfParts<MagnetModule>(held);
    if (heldMagnets.empty()) return;
    const BuildGrid* build = buildGrid.Get();
    const float depth = BuildLayerBottomDepth();
    const auto drawFree = [&](const std::vector<MagnetModule*>& modules) {
        std::vector<engine::Vector2> points;
        for (MagnetModule* module : modules) {
            const std::vector<engine::Vector2> world = module->GetSnapPointsWorld();
            // World points and module points run in parallel, so index i is the same point in
            // both; occupied ones get no icon.
            for (std::size_t i = 0; i < world.size(); ++i)
                if (!module->points[i].occupied) points.push_back(world[i]);
        }
        // Decided per call, so the build side and the held side can differ: 100 points still get
        // 12 segments, 101 get 8.
        const int segments = points.size() > kManyIcons ? kIconSegmentsMany : kIconSegments;
        GLDrawer::DrawCircles(points, magnetIconRadius, segments, magnetIconColor, depth);
    };
    drawFree(PartGridUtility::GetModulesOfParts<MagnetModule>(build ? PartGrid::PartsOf(build->activeGrid)
                                                                    : std::vector<Part*>{}));
    drawFree(heldMagnets);
}

}  // namespace Tavo
