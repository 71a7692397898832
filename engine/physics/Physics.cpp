/*
 * Static front for the physics world, plus the matrix that says which layers meet. Queries look
 * the world up on each call and report nothing found when there is none. The matrix lives here
 * rather than in the world, so it can be read and changed before a world exists.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Layers.h"
#include "engine/physics/world/PhysicsWorld.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

using Matrix = std::array<std::uint32_t, Layers::kCount>;  // row a, bit b: layers a and b meet

// Writes both rows to keep the matrix symmetric: Meet(m, 0, 1) sets bit 1 of row 0 and bit 0 of
// row 1.
constexpr void Meet(Matrix& m, int a, int b) {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
}

// The game's collision matrix. Layers not met here (the rendering ones, unnamed ones) meet nothing.
constexpr Matrix DefaultMatrix() {
    // These numbers repeat positions in the name table of Layers.cpp, so the two must change
    // together.
    constexpr int kDefault = 0, kTerrain = 1, kFlame = 2, kAstronaut = 3, kNonColliding = 4, kDocking = 5;
    Matrix m{};
    Meet(m, kDefault, kDefault);  // parts of different rockets
    Meet(m, kDefault, kTerrain);
    Meet(m, kDefault, kFlame);      // exhaust heats parts
    Meet(m, kDefault, kAstronaut);  // astronauts stand on rockets
    Meet(m, kAstronaut, kTerrain);
    Meet(m, kNonColliding, kTerrain);  // a ragdoll still lies on the ground
    Meet(m, kDocking, kDocking);       // ports only see other ports
    return m;
}

// Row 0 starts as 0xF, since layer 0 meets layers 0 to 3.
Matrix matrix = DefaultMatrix();

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

bool Physics::LayersCollide(int layerA, int layerB) {
    // The range checks come first because a bad number would index outside the array or shift by
    // an invalid amount.
    return InRange(layerA) && InRange(layerB) && (matrix[static_cast<size_t>(layerA)] >> layerB & 1u) != 0;
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!InRange(layerA) || !InRange(layerB)) return;
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    // When both layers are the same, rowA and rowB are one row and the second update repeats the
    // first.
    auto& rowA = matrix[static_cast<size_t>(layerA)];
    auto& rowB = matrix[static_cast<size_t>(layerB)];
    rowA = collide ? rowA | bitB : rowA & ~bitB;
    rowB = collide ? rowB | bitA : rowB & ~bitA;
    // An existing world has to apply the new matrix to colliders it already holds; without one,
    // the stored matrix is enough.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RefilterAll();
}

std::optional<RayCastHit> Physics::RayCast(Vector2 origin, Vector2 direction, float distance,
                                           LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->RayCast(origin, direction, distance, mask) : std::nullopt;
}

int Physics::OverlapPoint(Vector2 point, std::span<Collider*> results, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->OverlapPoint(point, mask, results) : 0;
}

Collider* Physics::OverlapPoint(Vector2 point, LayerMask mask) {
    Collider* found = nullptr;
    // The local pointer serves as a one-element result span, so at most one collider is written,
    // and a count of 0 becomes null.
    return OverlapPoint(point, {&found, 1}, mask) ? found : nullptr;
}

int Physics::OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider*> results,
                        LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->OverlapBox(center, size, angle, mask, results) : 0;
}

Collider* Physics::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    Collider* found = nullptr;
    // Same one-element span as in the single-result OverlapPoint.
    return OverlapBox(center, size, angle, {&found, 1}, mask) ? found : nullptr;
}

}  // namespace engine
