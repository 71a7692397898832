#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
struct Matrix4x4;
class Transform;
}  // namespace engine

namespace Tavo {

// Conversions between the transforms of parts and the world that part modules share.
class TransformUtility {
public:
    // A point of `from`'s local plane in `to`'s local plane.
    static engine::Vector2 LocalToLocalPoint(const engine::Transform& from, const engine::Transform& to,
                                             engine::Vector2 point);
    // A local direction in the world: rotation and mirroring apply, the size of the scale does not.
    static engine::Vector2 LocalToWorldDirection(const engine::Transform& transform, engine::Vector2 vector);
    // The same from a transform's world matrix and lossy scale, taken earlier.
    static engine::Vector2 LocalToWorldDirection(const engine::Matrix4x4& localToWorld,
                                                 engine::Vector3 lossyScale, engine::Vector2 vector);
    // Degrees (0..180) between `light` and a local direction turned through the transform, scale included,
    // so a mirrored part turns the direction round; 0 when either has no length. Textures and panels turn
    // their lit side to the light by it.
    static float AngleToLight(const engine::Transform& transform, engine::Vector2 localDirection,
                              engine::Vector2 light);
    // -1 when the transform is mirrored on exactly one axis overall, else +1.
    static float GetMirrorSign(const engine::Transform& transform);
};

}  // namespace Tavo
