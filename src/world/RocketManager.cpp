/*
 * Builds live rockets from blueprints and saves, and splits, merges and destroys them. A launch
 * places the parts, finds joints from their geometry, separates the connected groups and makes one
 * rocket for each group; a load takes its joints from the save instead. Launches, loads and splits
 * all meet in CreateRocket, which clones the template, gives it its parts and only then asks for a
 * location, because a split child's location depends on its new centre of mass. A merge works the
 * other way: one rocket takes the other's parts and joints, and the emptied one goes out through
 * DestroyRocket.
 */
#include "src/world/RocketManager.h"

#include "src/world/PartJoint.h"
#include "src/world/WorldLocation.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/Arrowkeys.h"
#include "src/world/WorldView.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/PlanetLookup.h"
#include "src/world/saves/RocketSave.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Staging.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/career/RevertMenu.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/util/Line2.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/ConvexPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/SurfaceUtility.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Tavo {

namespace {

constexpr float kBoundsMargin = 0.2f;        // around each part, and again around the whole design
constexpr float kOverlapTolerance = -0.08f;  // overlap outlines must sink this deep into each other
// The grid is stretched over the design, so the cell size follows the design's size while the
// count stays at 8 * 12 = 96 cells.
constexpr int kColumns = 8;
constexpr int kRows = 12;
constexpr int kMaxCellsPerPart = 4;  // a part covering more cells is tested against every part
// Rocket parts draw in their own render sorting layer.
constexpr const char* kSortingLayer = "Rockets";
constexpr float kSpawnThrottle = 0.5f;

// Without a world clock the time is 0, so locations can still be built.
double CurrentWorldTime() {
    const WorldTime* time = WorldTime::main.Get();
    return time ? time->worldTime : 0.0;
}

// The working record of one GenerateJoints call.
struct JointCandidates {
    // Read from a part once and kept, so testing a part against many others does not collect its
    // geometry again.
    struct Shapes {
        std::vector<Line2> segments;          // world attachment segments
        std::vector<ConvexPolygon> polygons;  // world overlap outline pieces
    };
    // Invalid by default. Generate leaves invalid entries out of every list, so TryJoin never
    // reads their empty rect.
    struct Bounds {
        bool valid = false;
        engine::Rect rect;
    };
    // A joined pair by the two parts' identities, the smaller first.
    using Key = std::pair<const Part*, const Part*>;
    struct KeyHash {
        // One address is multiplied before the XOR because plain XOR folds different pairs
        // together: 16 and 32 give 48, and so do 64 and 112. A collision costs only time, since
        // the set still compares the whole key.
        std::size_t operator()(const Key& key) const {
            const auto a = reinterpret_cast<std::uintptr_t>(key.first);
            const auto b = reinterpret_cast<std::uintptr_t>(key.second);
            return std::hash<std::uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
        }
    };

    // A reference, so the caller's vector has to outlive this record and stay unchanged. The
    // entries of `data` and `bounds` share its indices.
    const std::vector<Part*>& parts;
    std::vector<Shapes> data;
    std::vector<Bounds> bounds;
    // Two parts can share several cells and so meet several times; this set keeps them at one
    // joint.
    std::unordered_set<Key, KeyHash> connections;
    std::vector<JointGroup::Joint> joints;

    // Takes the geometry as it stands now, in world space. Parts moved after this would be tested
    // at their old place.
    explicit JointCandidates(const std::vector<Part*>& input) : parts(input) {
        data.reserve(parts.size());
        bounds.reserve(parts.size());
        for (Part* part : parts) {
            Shapes shapes{part->GetAttachmentSurfacesWorld(), part->GetBuildColliderPolygons(true)};
            // The bounds are taken before the shapes are moved into `data`; after the move there
            // would be no points left to measure.
            bounds.push_back(BoundsOf(shapes));
            data.push_back(std::move(shapes));
        }
    }

    // A part with no point, or with any point that is not finite, gets invalid bounds and no joint.
    static Bounds BoundsOf(const Shapes& shapes) {
        // Starting inverted lets the first point set both corners, and a min.x still at infinity
        // afterwards tells that there was no point.
        constexpr float inf = std::numeric_limits<float>::infinity();
        engine::Vector2 min{inf, inf};
        engine::Vector2 max{-inf, -inf};
        bool finite = true;
        const auto add = [&](engine::Vector2 p) {
            // Tracked apart from the corners, because comparisons with NaN are false and a bad
            // point might leave no trace in min and max.
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
            min = engine::Vector2::Min(min, p);
            max = engine::Vector2::Max(max, p);
        };
        for (const Line2& segment : shapes.segments) {
            add(segment.start);
            add(segment.end);
        }
        for (const ConvexPolygon& polygon : shapes.polygons)
            for (engine::Vector2 p : polygon.vertices()) add(p);
        if (!finite || min.x == inf) return {};
        const engine::Vector2 margin{kBoundsMargin, kBoundsMargin};
        min -= margin;
        max += margin;
        return {true, engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y)};
    }

    // Adds a joint when two parts connect, with the cheap rejections first: bounds, then same part
    // or different front setting, then pairs already joined, and the exact geometry last. Either
    // connecting attachment surfaces or overlapping outlines are enough.
    void TryJoin(std::size_t i, std::size_t j) {
        if (i == j) return;
        const engine::Rect& a = bounds[i].rect;
        const engine::Rect& b = bounds[j].rect;
        // Only a coarse filter, since both rects carry the margin. Outlines spanning 0 to 1 and
        // 1.3 to 2 grow to -0.2..1.2 and 1.1..2.2 and pass here although they are 0.3 apart; the
        // geometry test below decides.
        if (!(a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax()))
            return;
        Part* partA = parts[i];
        Part* partB = parts[j];
        // The same part listed twice is no pair.
        if (partA == partB || partA->IsFront() != partB->IsFront()) return;
        // Sorting makes (A, B) and (B, A) the same key. std::less gives a total order even for
        // pointers to unrelated objects, which the plain < operator does not promise.
        const Key key = std::less<const Part*>()(partA, partB) ? Key(partA, partB) : Key(partB, partA);
        // Only joined pairs are remembered, so a pair that failed the geometry test is tested
        // again in the next cell it shares.
        if (connections.contains(key)) return;
        // SurfacesConnect needs these two arguments, but the decision rests on its return value
        // alone.
        float overlap = 0.0f;
        engine::Vector2 point;
        if (!SurfaceUtility::SurfacesConnect(data[i].segments, data[j].segments, overlap, point) &&
            !Polygon::Intersect(data[i].polygons, data[j].polygons, kOverlapTolerance))
            return;
        // The offset runs from A to B in argument order, not in key order: A at (1, 2) and B at
        // (1, 5) give (0, 3). Swapping the parts without the sign would put B on the wrong side.
        joints.push_back(std::make_shared<PartJoint>(partA, partB, partB->Position() - partA->Position()));
        connections.insert(key);
    }

    // Sorts the parts into grid cells and tests only those that share a cell, plus the large parts
    // against everything. No overlapping pair is missed: where two bounds overlap, their cell
    // ranges overlap too, so the parts meet in at least one cell or one of them is large.
    void Generate() {
        // The grid covers the valid bounds only: one part without bounds must not spread it to infinity.
        constexpr float inf = std::numeric_limits<float>::infinity();
        engine::Vector2 min{inf, inf};
        engine::Vector2 max{-inf, -inf};
        for (const Bounds& b : bounds) {
            if (!b.valid) continue;
            min = engine::Vector2::Min(min, b.rect.position());
            max = engine::Vector2::Max(max, {b.rect.xMax(), b.rect.yMax()});
        }
        if (min.x == inf) return;
        // Keeps the divisor in `cell` above zero for a tiny design: a single point has bounds 0.4
        // wide, and this makes the grid 0.8 wide.
        const engine::Vector2 margin{kBoundsMargin, kBoundsMargin};
        min -= margin;
        max += margin;
        const engine::Vector2 size = max - min;

        // Maps a coordinate to a column or row. On a grid from 0 to 16 with 8 columns, 5 gives 5 /
        // 16 * 8 = 2.5 and so column 2, while 16 gives 8 and is clamped to 7.
        const auto cell = [](float value, float gridMin, float gridSize, int count) {
            const float at = std::floor((value - gridMin) / gridSize * static_cast<float>(count));
            // Float rounding may reach the far edge, and a design spanning more than the float range gives
            // no number at all; the clamp keeps the cast defined.
            if (!(at >= 0.0f)) return 0;
            return static_cast<int>(std::min(at, static_cast<float>(count - 1)));
        };
        // Stored column after column: column 2, row 3 is entry 2 * 12 + 3 = 27. The pushes below
        // must use the same formula.
        std::vector<std::vector<std::size_t>> cells(kColumns * kRows);
        std::vector<std::size_t> large;
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            if (!bounds[i].valid) continue;
            const engine::Rect& r = bounds[i].rect;
            const int x0 = cell(r.xMin(), min.x, size.x, kColumns);
            const int x1 = cell(r.xMax(), min.x, size.x, kColumns);
            const int y0 = cell(r.yMin(), min.y, size.y, kRows);
            const int y1 = cell(r.yMax(), min.y, size.y, kRows);
            // Both ends are inclusive, hence the + 1. A part over 2 by 2 cells covers 4 and is
            // listed in each; one over 1 by 5 covers 5 and counts as large, which keeps long parts
            // from filling many lists.
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerPart) {
                large.push_back(i);
                continue;
            }
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) cells[static_cast<std::size_t>(x * kRows + y)].push_back(i);
        }

        // Large parts are in no cell, so their pairs among themselves have to be tested here.
        // Starting b after a visits each pair once.
        for (std::size_t a = 0; a < large.size(); ++a)
            for (std::size_t b = a + 1; b < large.size(); ++b) TryJoin(large[a], large[b]);
        // A small part listed in several cells meets the same large part in each of them; the key
        // set in TryJoin stops a second joint.
        for (const std::vector<std::size_t>& list : cells) {
            for (std::size_t a = 0; a < list.size(); ++a)
                for (std::size_t b = a + 1; b < list.size(); ++b) TryJoin(list[a], list[b]);
            for (std::size_t small : list)
                for (std::size_t big : large) TryJoin(small, big);
        }
    }
};

}  // namespace

// CreateRocket clones this template and returns null while it is unset, so this has to run before
// any launch, load or split.
void RocketManager::OnCreate() {
    rocketTemplate = rocketTemplateObject;
}

// Launches a design at the pad. Parts that no joint connects become rockets of their own, so one
// blueprint can give several, and the player gets one of them.
void RocketManager::SpawnBlueprint(const Blueprint& blueprint) {
    const SolarSystemLoader* system = Base::planetLoader.Get();
    PartsLoader* loader = Base::partsLoader.Get();
    if (!system || !loader) {
        engine::Log::Warning("RocketManager::SpawnBlueprint: no solar system or parts loaded");
        return;
    }
    const Location pad = system->spaceCenter.LaunchPadLocation();
    // Set before any part is placed, since the pad's scene position is asked from WorldView
    // further down.
    if (WorldView* view = WorldView::main.Get()) view->SetViewLocation(pad);

    // The parts are made from turned copies: turning the saves back would leave float drift in the design.
    std::vector<PartSave> saves = blueprint.parts;
    // A part's own orientation and its position take the same turn. Changing only one would turn
    // the parts on the spot or shift them unturned, and they would no longer fit together.
    if (blueprint.rotation != 0.0f) {
        const Orientation turn(1.0f, 1.0f, blueprint.rotation);
        for (PartSave& save : saves) {
            save.orientation = save.orientation + turn;
            save.position = save.position * turn;
        }
    }
    const std::vector<Part*> all =
        loader->CreateParts(saves, nullptr, kSortingLayer, PartCreationMode::Delete).first;
    // The joint search dereferences every part, so empty entries are dropped here. CreateStages
    // still gets the unfiltered `all`.
    std::vector<Part*> parts;
    for (Part* part : all)
        if (part) parts.push_back(part);

    PartGridUtility::MovePartsToPosition(WorldView::ToLocalPosition(pad.position), {0.5f, 0.0f}, true, true,
                                         parts);
    // The joints are derived from where the parts now lie, so the turn and the move have to be
    // finished.
    const std::vector<JointGroup> groups = JointGroup(GenerateJoints(parts), parts).SplitIntoGroups();
    const std::vector<Rocket*> rockets = CreateRockets(groups);
    Staging::CreateStages(blueprint.stages, all);

    World::PlayerController* controller = World::PlayerController::main.Get();
    if (!controller) return;
    Rocket* player = nullptr;
    for (Rocket* rocket : rockets)
        if (rocket->hasControl.Value()) {
            player = rocket;
            break;
        }
    // When no rocket has control the first one is taken; when none was created the player is set
    // to none.
    if (!player && !rockets.empty()) player = rockets.front();
    controller->player.SetValue(engine::Ref<Player>(player));
}

// Restores one saved rocket, or creates nothing when its planet, its location or the parts loader
// is unavailable. `usedPlaceholder` is cleared first, so those early returns report false; after
// that it tells whether any part came back in a state other than OwnedAndUnlocked.
void RocketManager::LoadRocket(const RocketSave& save, bool& usedPlaceholder) {
    usedPlaceholder = false;
    if (!PlanetLookup::HasPlanet(save.location.address)) return;
    const std::optional<Location> location = save.location.GetLocation(CurrentWorldTime());
    PartsLoader* loader = Base::partsLoader.Get();
    if (!location || !loader) return;

    const auto [parts, states] =
        loader->CreateParts(save.parts, nullptr, kSortingLayer, PartCreationMode::UsePlaceholder);
    usedPlaceholder = std::any_of(states.begin(), states.end(), [](OwnershipState state) {
        return state != OwnershipState::OwnedAndUnlocked;
    });

    // A damaged save may name parts it doesn't hold or join a part to itself: that joint is left out and
    // the rest of the rocket still loads.
    std::vector<JointGroup::Joint> joints;
    const int count = static_cast<int>(parts.size());
    for (const JointSave& joint : save.joints) {
        const int a = joint.partIndex_A;
        const int b = joint.partIndex_B;
        // With 3 parts the valid indices are 0 to 2: joint 2-3 is skipped for its range and 1-1
        // for joining a part to itself. The check must come before the casts to size_t, which
        // would turn -1 into a huge index.
        if (a < 0 || b < 0 || a >= count || b >= count || a == b) {
            engine::Log::Warning("Rocket \"" + save.rocketName + "\": skipped joint " + std::to_string(a) +
                                 "-" + std::to_string(b) + " of " + std::to_string(count) + " parts");
            continue;
        }
        Part* partA = parts[static_cast<std::size_t>(a)];
        Part* partB = parts[static_cast<std::size_t>(b)];
        joints.push_back(std::make_shared<PartJoint>(partA, partB, partB->Position() - partA->Position()));
    }

    // Captured by value below. A saved location does not depend on the new rocket, so the callback
    // ignores its argument.
    const Location at = *location;
    Rocket* rocket = CreateRocket(
        JointGroup(std::move(joints), parts), save.rocketName, save.throttleOn, save.throttlePercent,
        save.RCS, save.rotation, save.angularVelocity, [at](Rocket&) { return at; }, false);
    if (!rocket) return;
    // Has to follow CreateRocket, because the stages are loaded against the part holder's list,
    // which belongs to the finished rocket.
    if (Staging* staging = rocket->staging.Get()) {
        staging->Load(save.stages, rocket->partHolder->parts, false);
        staging->editMode.SetValue(save.staging_EditMode);
    }
    if (StatsRecorder* stats = rocket->stats.Get()) stats->Load(save.branch);
}

void RocketManager::DestroyRocket(Rocket& rocket, DestructionReason reason) {
    engine::SceneObject* object = rocket.sceneObject();
    // Only this takes a rocket out of the world, so an inactive one was asked already this frame (a
    // crash during a split, say): the first call did it all, the revert menu is not offered twice.
    if (object->IsDestroying() || !object->activeSelf()) return;
    // Being flagged as the player or being held by the controller is enough, so the menu is told
    // even if only one of the two says so.
    const World::PlayerController* controller = World::PlayerController::main.Get();
    const bool player =
        rocket.isPlayer.Value() || (controller && controller->player.Value().Get() == &rocket);
    // Told while the rocket is still active; the lines after this take it out of the scene.
    if (player && RevertMenu::main) RevertMenu::main->OnPlayerDestroyed(rocket, reason);
    // Out of the world now, gone at the frame end, so no caller still walking it is left with a dead rocket.
    object->SetActive(false);
    engine::Destroy(object);
}

// Makes one resting rocket per group with the throttle off. Groups that yield no rocket are
// skipped, so the result can be shorter than `groups` and indices need not match.
std::vector<Rocket*> RocketManager::CreateRockets(const std::vector<JointGroup>& groups) {
    std::vector<Rocket*> rockets;
    rockets.reserve(groups.size());
    for (const JointGroup& group : groups) {
        // Measured before CreateRocket hands the parts to the new rocket, while they still stand
        // where the launch put them.
        const Location location = GetLaunchLocation(group);
        Rocket* rocket = CreateRocket(
            group, "", false, kSpawnThrottle, false, 0.0f, 0.0f, [location](Rocket&) { return location; },
            false);
        if (!rocket) continue;
        if (StatsRecorder* stats = rocket->stats.Get()) stats->Load(-1);
        rockets.push_back(rocket);
    }
    return rockets;
}

// The order matters: controls, then parts, then rotation, then location and spin. `getLocation` is
// called late so that it can read the centre of mass the parts have given the body. Returns null
// without a template or when the group has no parts.
Rocket* RocketManager::CreateRocket(const JointGroup& group, const std::string& name, bool throttleOn,
                                    float throttlePercent, bool rcs, float rotation, float angularVelocity,
                                    const std::function<Location(Rocket&)>& getLocation, bool physicsMode) {
    const Rocket* original = rocketTemplate.Get();
    if (!original) {
        engine::Log::Warning("RocketManager::CreateRocket: no rocket template");
        return nullptr;
    }
    Rocket* rocket = engine::CloneObject(*original);
    rocket->rocketName = name;
    if (Throttle* throttle = rocket->throttle.Get()) {
        throttle->throttleOn.SetValue(throttleOn);
        throttle->throttlePercent.SetValue(throttlePercent);
    }
    if (Arrowkeys* arrowkeys = rocket->arrowkeys.Get()) arrowkeys->rcs.SetValue(rcs);
    rocket->SetJointGroup(group);
    // A group without parts has taken the rocket out again.
    if (!rocket->sceneObject()->activeSelf()) return nullptr;
    // Turned before it is placed. A rocket's position is that of its centre of mass, whose offset
    // turns with the object, so turning afterwards would swing that centre off its location.
    rocket->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    if (Physics* physics = rocket->physics.Get())
        physics->SetLocationAndState(getLocation(*rocket), physicsMode);
    // A Location carries position and velocity but no spin, so the spin is passed separately.
    if (engine::RigidBody* body = rocket->rb2d.Get()) body->SetAngularVelocity(angularVelocity);
    return rocket;
}

// The launch location is the group's centre of mass, at rest. Masses 3 and 1 at heights 0 and 4
// give (3 * 0 + 1 * 4) / 4 = 1, where the plain mean would give 2.
Location RocketManager::GetLaunchLocation(const JointGroup& group) {
    engine::Vector2 weighted{0, 0};
    engine::Vector2 plain{0, 0};
    float mass = 0.0f;
    for (Part* part : group.parts) {
        // The centre is local to the part; TransformPoint brings it into the scene, so that parts
        // with different turns can be added up.
        const engine::Vector2 local = part->centerOfMass.Value();
        const engine::Vector3 scene = part->transform()->TransformPoint({local.x, local.y, 0.0f});
        const float m = part->mass.Value();
        weighted += engine::Vector2(scene.x, scene.y) * m;
        plain += engine::Vector2(scene.x, scene.y);
        mass += m;
    }
    // A group without mass would divide 0 by 0: it launches at the plain mean of its parts' centres.
    engine::Vector2 center{0, 0};
    // NaN fails the first comparison and an overflowed sum fails the second, so both fall back to
    // the plain mean. An empty group keeps (0, 0).
    if (mass > 0.0f && std::isfinite(mass))
        center = weighted / mass;
    else if (!group.parts.empty())
        center = plain / static_cast<float>(group.parts.size());
    const SolarSystemLoader* system = Base::planetLoader.Get();
    return Location(CurrentWorldTime(), system ? system->spaceCenter.Planet() : engine::Ref<Planet>(),
                    WorldView::ToGlobalPosition(center), Double2(0, 0));
}

// The record refers to `parts` and lives only for this call. The explicit move is needed because
// returning a member of a local object would otherwise copy the vector.
std::vector<JointGroup::Joint> RocketManager::GenerateJoints(const std::vector<Part*>& parts) {
    JointCandidates candidates(parts);
    candidates.Generate();
    return std::move(candidates.joints);
}

// --- splits and merges ------------------------------------------------------------------------------------

Rocket* RocketManager::CreateRocket_Child(const JointGroup& group, Rocket& parent, engine::Vector2 offset) {
    // The first part is the reference point below, and front() on an empty list is undefined.
    if (group.parts.empty()) return nullptr;
    // Still in the parent's frame: the child's layout has not run yet.
    const engine::Vector2 root = group.parts.front()->Position();
    // The callback keeps this by reference, so it may only run while the parent exists;
    // CreateRocket calls it before returning.
    const engine::Transform& holder =
        parent.partHolder ? *parent.partHolder->transform() : *parent.transform();
    const Location from = parent.location ? parent.location->Value() : Location();
    const auto getLocation = [&holder, root, offset, from](Rocket& child) {
        // The child's centre of mass lands where its parts were.
        const engine::Vector2 center = child.rb2d ? child.rb2d->centerOfMass() : engine::Vector2();
        // The child's centre is relative to its first part, so adding `root` brings it back into
        // the parent's frame. Root (2, 10), centre (0, 1) and offset (0, 0.5) give (2, 10.5),
        // which the holder then turns and moves into the scene.
        const engine::Vector2 scene = holder.TransformPoint(engine::Vector3(root + center - offset)).XY();
        return Location(from.planet, WorldView::ToGlobalPosition(scene), from.velocity);
    };
    // The child takes over the parent's throttle and RCS settings, so a split does not reset them.
    // A parent without a throttle gives a child that is switched off at 0.5.
    const Throttle* throttle = parent.throttle.Get();
    const Arrowkeys* arrowkeys = parent.arrowkeys.Get();
    Rocket* child = CreateRocket(group, parent.rocketName, throttle && throttle->throttleOn.Value(),
                                 throttle ? throttle->throttlePercent.Value() : kSpawnThrottle,
                                 arrowkeys && arrowkeys->rcs.Value(), holder.eulerAngles().z,
                                 parent.rb2d ? parent.rb2d->angularVelocity() : 0.0f, getLocation, true);
    if (!child) return nullptr;
    // Stats and staging are divided only after the child is complete, since both calls take it as
    // a finished rocket.
    if (parent.stats && child->stats) StatsRecorder::OnSplit(*parent.stats, *child->stats);
    Staging::OnSplit(parent, *child);
    return child;
}

void RocketManager::PickPlayerAmongChildren(const std::vector<Rocket*>& children) {
    // An empty list leaves the current player in place, and front() below relies on this check.
    if (children.empty() || !World::PlayerController::main) return;
    // The first child with control wins, so the caller's order decides between several.
    const auto controlled =
        std::ranges::find_if(children, [](const Rocket* child) { return child->hasControl.Value(); });
    World::PlayerController::main->player.SetValue(controlled != children.end() ? *controlled
                                                                                : children.front());
}

void RocketManager::MergeRockets(Rocket& a, Part& partA, Rocket& b, Part& partB, engine::Vector2 anchor) {
    // Merging a rocket with itself would double its parts and then destroy it.
    if (&a == &b) return;
    // Read before the parts move: the bodies change as soon as they do.
    engine::RigidBody* bodyA = a.rb2d.Get();
    const engine::RigidBody* bodyB = b.rb2d.Get();
    const float massA = bodyA ? bodyA->mass() : 0.0f;
    const float massB = bodyB ? bodyB->mass() : 0.0f;
    const engine::Vector2 velocityA = bodyA ? bodyA->velocity() : engine::Vector2();
    const engine::Vector2 velocityB = bodyB ? bodyB->velocity() : engine::Vector2();
    const float spinA = bodyA ? bodyA->angularVelocity() : 0.0f;
    const float spinB = bodyB ? bodyB->angularVelocity() : 0.0f;

    // A reference, so the parts and joints are added to a's own group; SetParts then rebuilds what
    // depends on them.
    JointGroup& group = a.jointsGroup;
    group.parts.insert(group.parts.end(), b.jointsGroup.parts.begin(), b.jointsGroup.parts.end());
    for (const JointGroup::Joint& joint : b.jointsGroup.joints) group.AddJoint(joint);
    group.AddJoint(std::make_shared<PartJoint>(&partA, &partB, anchor));
    a.SetParts(group.parts);

    if (a.stats && b.stats) StatsRecorder::OnMerge(*a.stats, *b.stats);
    Staging::OnMerge(a, b);
    // The surviving rocket keeps its name and takes the other's only when it has none.
    if (a.rocketName.empty() && !b.rocketName.empty()) a.rocketName = b.rocketName;
    // Handed over before `b` is destroyed, because DestroyRocket tells the revert menu when the
    // rocket it gets is the player's.
    if (b.isPlayer.Value() && World::PlayerController::main)
        World::PlayerController::main->player.SetValue(&a);

    // Bodies are never massless, so the sums never divide by 0.
    if (bodyA && bodyB) {
        // Keeps the total momentum: masses 3 and 1 at speeds 0 and 4 give 4 / 4 = 1. The mass is
        // the sum of the values read at the top, as a's body has already changed by now; spin is
        // weighted by mass in the same way.
        const float mass = massA + massB;
        bodyA->SetVelocity((velocityA * massA + velocityB * massB) / mass);
        bodyA->SetAngularVelocity((spinA * massA + spinB * massB) / mass);
    }
    // Its parts belong to `a` now: nothing of them goes with it.
    DestroyRocket(b, DestructionReason::Intentional);
}

}  // namespace Tavo
