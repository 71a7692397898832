#pragma once
// Small scenes for the physics tests and benchmarks.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonOutlineCollider.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>
#include <vector>

namespace physics_test {

using engine::Vector2;

// The game adds gravity itself, as a force every physics step.
struct Gravity : engine::Behaviour {
    engine::RigidBody* body = nullptr;
    explicit Gravity(engine::RigidBody* target) : body(target) {}
    void PhysicsUpdate() override { body->AddForce({0.0f, -9.8f * body->mass()}); }
};

// Static scenery: a box collider without a body whose top edge is at `top`.
inline engine::BoxCollider* MakeGround(float top = 0.0f, float width = 100.0f, int layer = 0,
                                       const std::string& name = "Ground") {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->SetLayer(layer);
    object->transform()->SetPosition({0.0f, top - 0.5f, 0.0f});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({width, 1.0f});
    return box;
}

struct BoxBody {
    engine::SceneObject* object;
    engine::RigidBody* body;
    engine::BoxCollider* collider;
};

// A dynamic body with one box collider centred on its origin.
inline BoxBody MakeBox(Vector2 position, Vector2 size = {1.0f, 1.0f}, float mass = 1.0f, int layer = 0,
                       const std::string& name = "Box") {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->SetLayer(layer);
    object->transform()->SetPosition({position.x, position.y, 0.0f});
    auto* body = object->AddComponent<engine::RigidBody>();
    body->SetMass(mass);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return {object, body, box};
}

// A terrain strip as the game builds them: `vertices` surface points over `width` metres following a gentle
// wave, closed by two points `depth` below the ends. Concave wherever the wave dips.
inline std::vector<Vector2> TerrainStripOutline(float x0, float width, int vertices, float depth) {
    std::vector<Vector2> points;
    for (int i = 0; i < vertices; ++i) {
        const float x = x0 + width * static_cast<float>(i) / static_cast<float>(vertices - 1);
        points.push_back({x, 0.3f * std::sin(x * 0.7f)});
    }
    points.push_back({x0 + width, -depth});
    points.push_back({x0, -depth});
    return points;
}

// `count` strips side by side, centred on x = 0, surface near y = 0, each on its own static object.
inline std::vector<engine::PolygonOutlineCollider*> MakeTerrain(int count, float stripWidth) {
    std::vector<engine::PolygonOutlineCollider*> strips;
    const float start = -0.5f * stripWidth * static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("Collider");
        object->SetLayer(1);
        auto* strip = object->AddComponent<engine::PolygonOutlineCollider>();
        strip->SetPoints(
            TerrainStripOutline(start + stripWidth * static_cast<float>(i), stripWidth, 11, 10000.0f));
        strips.push_back(strip);
    }
    return strips;
}

struct Rocket {
    engine::SceneObject* object;
    engine::RigidBody* body;
    engine::SceneObject* partHolder;
    std::vector<engine::BoxCollider*> parts;
};

// A rocket as the game holds one: a body object, a part holder child and one child object per part,
// `columns` x `rows` unit boxes standing with their bottom at `bottom`.
inline Rocket MakeRocket(int columns, int rows, Vector2 bottom) {
    Rocket rocket;
    rocket.object = engine::SceneObject::Create("Rocket");
    rocket.object->transform()->SetPosition({bottom.x, bottom.y, 0.0f});
    rocket.body = rocket.object->AddComponent<engine::RigidBody>();
    rocket.partHolder = engine::SceneObject::Create("Parts", rocket.object->transform());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            engine::SceneObject* part = engine::SceneObject::Create("Part", rocket.partHolder->transform());
            const float x = static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1);
            part->transform()->SetLocalPosition({x, static_cast<float>(row) + 0.5f, 0.0f});
            rocket.parts.push_back(part->AddComponent<engine::BoxCollider>());
        }
    rocket.body->SetMass(static_cast<float>(columns * rows));
    rocket.body->SetCenterOfMass({0.0f, 0.5f * static_cast<float>(rows)});
    return rocket;
}

}  // namespace physics_test
