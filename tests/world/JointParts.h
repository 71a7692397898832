#pragma once
#include "src/parts/Part.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/SurfaceUtility.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Tavo::testing {

// Rectangle parts for the joint tests and benchmarks, and a plain all-pairs joint search to check the
// game's against.
class JointParts {
public:
    // A part whose outline is the rectangle from `position` to `position + size` (its origin at the lower
    // left); the outline's edges are attachment surfaces unless `surfaces` is off, and it joins by overlap
    // unless `overlap` is off.
    static Part* MakeBox(engine::Vector2 position, engine::Vector2 size, bool surfaces = true,
                         bool overlap = true, const std::string& name = "Box") {
        Part* part = StandInRockets::MakePart(name);
        auto* outline = part->sceneObject()->AddComponent<CustomPolygon>();
        outline->polygonVertices = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
        outline->attachmentSurfaces = surfaces;
        outline->attachByOverlap = overlap;
        part->InitializePart();
        part->SetPosition(position);
        return part;
    }

    // A joint by the indexes of its parts, the smaller first, with the anchor from that one to the other.
    struct Pair {
        int a;
        int b;
        engine::Vector2 anchor;
        friend bool operator==(const Pair& l, const Pair& r) {
            return l.a == r.a && l.b == r.b && l.anchor.x == r.anchor.x && l.anchor.y == r.anchor.y;
        }
        friend bool operator<(const Pair& l, const Pair& r) {
            return std::tie(l.a, l.b) < std::tie(r.a, r.b);
        }
    };

    // Sorted, so that joint sets found in different orders compare equal.
    static std::vector<Pair> Pairs(const std::vector<Part*>& parts,
                                   const std::vector<JointGroup::Joint>& joints) {
        const auto index = [&](const Part* part) {
            return static_cast<int>(std::find(parts.begin(), parts.end(), part) - parts.begin());
        };
        std::vector<Pair> pairs;
        for (const JointGroup::Joint& joint : joints) {
            const int a = index(joint->a);
            const int b = index(joint->b);
            pairs.push_back(a < b ? Pair{a, b, joint->anchor} : Pair{b, a, -joint->anchor});
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    // Every pair tested once, in index order: grown-bounds overlap, then touching surfaces or overlapping
    // outlines; parts with no finite shape join nothing.
    class AllPairs {
    public:
        explicit AllPairs(const std::vector<Part*>& parts) : parts_(parts) {
            for (Part* part : parts) {
                Shape shape;
                shape.segments = part->GetAttachmentSurfacesWorld();
                shape.pieces = part->GetBuildColliderPolygons(true);
                constexpr float inf = std::numeric_limits<float>::infinity();
                engine::Vector2 min{inf, inf};
                engine::Vector2 max{-inf, -inf};
                bool finite = true;
                const auto add = [&](engine::Vector2 p) {
                    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                    min = engine::Vector2::Min(min, p);
                    max = engine::Vector2::Max(max, p);
                };
                for (const Line2& s : shape.segments) {
                    add(s.start);
                    add(s.end);
                }
                for (const ConvexPolygon& piece : shape.pieces)
                    for (engine::Vector2 p : piece.vertices()) add(p);
                shape.valid = finite && min.x != inf;
                shape.min = min - engine::Vector2(0.2f, 0.2f);
                shape.max = max + engine::Vector2(0.2f, 0.2f);
                shapes_.push_back(std::move(shape));
            }
        }

        std::vector<JointGroup::Joint> Joints() const {
            std::vector<JointGroup::Joint> joints;
            for (std::size_t i = 0; i < parts_.size(); ++i) {
                const Shape& a = shapes_[i];
                if (!a.valid) continue;
                for (std::size_t j = i + 1; j < parts_.size(); ++j) {
                    const Shape& b = shapes_[j];
                    if (!b.valid ||
                        !(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y))
                        continue;
                    float overlap = 0;
                    engine::Vector2 point;
                    if (SurfaceUtility::SurfacesConnect(a.segments, b.segments, overlap, point) ||
                        Polygon::Intersect(a.pieces, b.pieces, -0.08f))
                        joints.push_back(std::make_shared<PartJoint>(
                            parts_[i], parts_[j], parts_[j]->Position() - parts_[i]->Position()));
                }
            }
            return joints;
        }

    private:
        struct Shape {
            std::vector<Line2> segments;
            std::vector<ConvexPolygon> pieces;
            bool valid = false;
            engine::Vector2 min, max;
        };
        std::vector<Part*> parts_;
        std::vector<Shape> shapes_;
    };
};

}  // namespace Tavo::testing
