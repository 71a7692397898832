#include "src/world/RocketManager.h"

#include "src/world/PartJoint.h"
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
#include "src/app/services/RevertMenu.h"
#include "src/app/services/StatsRecorder.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/util/Line2.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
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

constexpr float kBoundsMargin = 0.2f;         // around each part, and again around the whole design
constexpr float kOverlapTolerance = -0.08f;   // overlap outlines must sink this deep into each other
constexpr int kColumns = 8;
constexpr int kRows = 12;
constexpr int kMaxCellsPerPart = 4;           // a part covering more cells is tested against every part
// Rocket parts draw in their own render sorting layer.
constexpr const char* kSortingLayer = "Rockets";
constexpr float kSpawnThrottle = 0.5f;

[[maybe_unused]] double CurrentWorldTime() {
    const WorldTime* time = WorldTime::main.Get();
    return time ? time->worldTime : 0.0;
}

// The working record of one GenerateJoints call.
struct JointCandidates {
    struct Shapes {
        std::vector<Line2> segments;          // world attachment segments
        std::vector<ConvexPolygon> polygons;  // world overlap outline pieces
    };
    struct Bounds {
        bool valid = false;
        engine::Rect rect;
    };
    // A joined pair by the two parts' identities, the smaller first.
    using Key = std::pair<const Part*, const Part*>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            const auto a = reinterpret_cast<std::uintptr_t>(key.first);
            const auto b = reinterpret_cast<std::uintptr_t>(key.second);
            return std::hash<std::uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
        }
    };

    const std::vector<Part*>& parts;
    std::vector<Shapes> data;
    std::vector<Bounds> bounds;
    std::unordered_set<Key, KeyHash> connections;
    std::vector<JointGroup::Joint> joints;

    explicit JointCandidates(const std::vector<Part*>& input) : parts(input) {
        data.reserve(parts.size());
        bounds.reserve(parts.size());
        for (Part* part : parts) {
            Shapes shapes{part->GetAttachmentSurfacesWorld(), part->GetBuildColliderPolygons(true)};
            bounds.push_back(BoundsOf(shapes));
            data.push_back(std::move(shapes));
        }
    }

    // A part with no point, or with any point that is not finite, gets invalid bounds and no joint.
    static Bounds BoundsOf(const Shapes& shapes) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        engine::Vector2 min{inf, inf};
        engine::Vector2 max{-inf, -inf};
        bool finite = true;
        const auto add = [&](engine::Vector2 p) {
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

    void TryJoin(std::size_t i, std::size_t j) {
        if (i == j) return;
        const engine::Rect& a = bounds[i].rect;
        const engine::Rect& b = bounds[j].rect;
        if (!(a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax()))
            return;
        Part* partA = parts[i];
        Part* partB = parts[j];
        // The same part listed twice is no pair.
        if (partA == partB || partA->IsFront() != partB->IsFront()) return;
        const Key key = std::less<const Part*>()(partA, partB) ? Key(partA, partB) : Key(partB, partA);
        if (connections.contains(key)) return;
        float overlap = 0.0f;
        engine::Vector2 point;
        if (!SurfaceUtility::SurfacesConnect(data[i].segments, data[j].segments, overlap, point) &&
            !Polygon::Intersect(data[i].polygons, data[j].polygons, kOverlapTolerance))
            return;
        joints.push_back(std::make_shared<PartJoint>(partA, partB, partB->Position() - partA->Position()));
        connections.insert(key);
    }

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
        const engine::Vector2 margin{kBoundsMargin, kBoundsMargin};
        min -= margin;
        max += margin;
        const engine::Vector2 size = max - min;

        const auto cell = [](float value, float gridMin, float gridSize, int count) {
            const float at = std::floor((value - gridMin) / gridSize * static_cast<float>(count));
            // Float rounding may reach the far edge; the clamp also keeps the cast defined.
            return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(count - 1)));
        };
        std::vector<std::vector<std::size_t>> cells(kColumns * kRows);
        std::vector<std::size_t> large;
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            if (!bounds[i].valid) continue;
            const engine::Rect& r = bounds[i].rect;
            const int x0 = cell(r.xMin(), min.x, size.x, kColumns);
            const int x1 = cell(r.xMax(), min.x, size.x, kColumns);
            const int y0 = cell(r.yMin(), min.y, size.y, kRows);
            const int y1 = cell(r.yMax(), min.y, size.y, kRows);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerPart) {
                large.push_back(i);
                continue;
            }
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) cells[static_cast<std::size_t>(x * kRows + y)].push_back(i);
        }

        for (std::size_t a = 0; a < large.size(); ++a)
            for (std::size_t b = a + 1; b < large.size(); ++b) TryJoin(large[a], large[b]);
        for (const std::vector<std::size_t>& list : cells) {
            for (std::size_t a = 0; a < list.size(); ++a)
                for (std::size_t b = a + 1; b < list.size(); ++b) TryJoin(list[a], list[b]);
            for (std::size_t small : list)
                for (std::size_t big : large) TryJoin(small, big);
        }
    }
};

}  // namespace

void RocketManager::OnCreate() {
    rocketTemplate = rocketTemplateObject;
}

std::vector<JointGroup::Joint> RocketManager::GenerateJoints(const std::vector<Part*>& parts) {
    JointCandidates candidates(parts);
    candidates.Generate();
    return std::move(candidates.joints);
}

void RocketManager::DestroyRocket(Rocket& rocket, DestructionReason reason) {
    if (rocket.isPlayer.Value() && RevertMenu::main) RevertMenu::main->OnPlayerDestroyed(rocket, reason);
    engine::SceneObject* object = rocket.sceneObject();
    object->SetActive(false);
    engine::Destroy(object);
}

// --- splits and merges ------------------------------------------------------------------------------------

void RocketManager::PickPlayerAmongChildren(const std::vector<Rocket*>& children) {
    if (children.empty() || !World::PlayerController::main) return;
    const auto controlled =
        std::ranges::find_if(children, [](const Rocket* child) { return child->hasControl.Value(); });
    World::PlayerController::main->player.SetValue(controlled != children.end() ? *controlled
                                                                                : children.front());
}

void RocketManager::MergeRockets(Rocket& a, Part& partA, Rocket& b, Part& partB, engine::Vector2 anchor) {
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

    JointGroup& group = a.jointsGroup;
    group.parts.insert(group.parts.end(), b.jointsGroup.parts.begin(), b.jointsGroup.parts.end());
    for (const JointGroup::Joint& joint : b.jointsGroup.joints) group.AddJoint(joint);
    group.AddJoint(std::make_shared<PartJoint>(&partA, &partB, anchor));
    a.SetParts(group.parts);

    if (a.stats && b.stats) a.stats->OnMerge(*a.stats, *b.stats);
    Staging::OnMerge(a, b);
    if (a.rocketName.empty() && !b.rocketName.empty()) a.rocketName = b.rocketName;
    if (b.isPlayer.Value() && World::PlayerController::main)
        World::PlayerController::main->player.SetValue(&a);

    // Bodies are never massless, so the sums never divide by 0.
    if (bodyA && bodyB) {
        const float mass = massA + massB;
        bodyA->SetVelocity((velocityA * massA + velocityB * massB) / mass);
        bodyA->SetAngularVelocity((spinA * massA + spinB * massB) / mass);
    }
    // Its parts belong to `a` now: nothing of them goes with it.
    DestroyRocket(b, DestructionReason::Intentional);
}

}  // namespace Tavo
