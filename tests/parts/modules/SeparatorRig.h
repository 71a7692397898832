#pragma once
#include "src/parts/Part.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/Surfaces.h"
#include "src/world/Rocket.h"
#include "src/world/UsePartData.h"
#include "src/world/UsePartSharedData.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "tests/world/scene/RecordingPlayerController.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/physics/RigidBody.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// Surface chains given as they are, for parts built in code.
class GivenSurfaces : public SurfaceData {
public:
    void Output() override {}
};

// What the separator code asks of the view and the player, recorded.
struct ViewRecord {
    struct Offset {
        engine::Vector2 offset;
        float time;
    };
    struct ShakeCall {
        float intensity, duration, range;
        Double2 position;
    };
    std::vector<Offset> offsets;
    std::vector<ShakeCall> shakes;
    std::vector<std::vector<Rocket*>> bestControllableAsked;
};

// Stand-in rockets with bodies (1 t each, so an impulse is the velocity it gives), a world view away from
// the origin, and a player controller whose camera calls are recorded. Everything is put back after.
class SeparatorRig {
public:
    static constexpr Double2 kViewOrigin{5000.0, -300.0};

    SeparatorRig() : best_(Rocket::SetPlayerToBestControllable) {
        // Split-off pieces are copies of the template: they get their bodies from it.
        engine::PhysicsFields::Register();
        Equip(rockets.Template(), {});
        Rocket::SetPlayerToBestControllable = [this](const std::vector<Rocket*>& candidates) {
            view.bestControllableAsked.push_back(candidates);
            if (pickPlayer && controller) controller->player.SetValue(pickPlayer(candidates));
        };
        auto* worldView = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        worldView->SetEnabled(false);  // only its origin is used
        worldView->positionOffset.SetValue(kViewOrigin);
        controller =
            engine::SceneObject::Create("Player")->AddComponent<testing::RecordingPlayerController>();
        controller->onSetOffset = [this](engine::Vector2 offset, float time) {
            view.offsets.push_back({offset, time});
        };
        controller->onShake = [this](float intensity, float duration, float range, Double2 position) {
            view.shakes.push_back({intensity, duration, range, position});
        };
    }
    ~SeparatorRig() {
        Rocket::SetPlayerToBestControllable = best_;
        World::PlayerController::main = nullptr;
        WorldView::main = nullptr;
    }
    SeparatorRig(const SeparatorRig&) = delete;
    SeparatorRig& operator=(const SeparatorRig&) = delete;

    // A part at `position` (under no rocket yet).
    static Part* MakePart(const std::string& name, engine::Vector2 position) {
        Part* part = StandInRockets::MakePart(name);
        part->SetPosition(position);
        return part;
    }

    // One chain of attachment segments in the part's frame.
    static GivenSurfaces* AddSurface(Part& part, std::vector<engine::Vector2> points,
                                     const std::string& child = {}) {
        engine::SceneObject* owner =
            child.empty() ? part.sceneObject() : engine::SceneObject::Create(child, part.transform());
        auto* surface = owner->AddComponent<GivenSurfaces>();
        surface->SetSurfaces(
            {std::make_shared<const Surfaces>(std::move(points), owner->transform(), false)});
        return surface;
    }

    Rocket* MakeRocket(const std::vector<Part*>& parts, const std::vector<std::pair<int, int>>& joints) {
        Rocket* rocket = rockets.MakeRocket(parts, joints);
        Equip(*rocket, {});
        return rocket;
    }

    // Where the bodies of the next split-off rockets sit.
    void SetChildPosition(engine::Vector2 position) {
        rockets.Template().transform()->SetLocalPosition({position.x, position.y, 0.0f});
    }

    static UsePartData Use() { return UsePartData(std::make_shared<UsePartSharedData>(false), nullptr); }

    StandInRockets rockets;
    ViewRecord view;
    testing::RecordingPlayerController* controller = nullptr;
    // Which candidate becomes the player when the separator code asks; none keeps the player.
    std::function<Rocket*(const std::vector<Rocket*>&)> pickPlayer;

private:
    static void Equip(Rocket& rocket, engine::Vector2 position) {
        auto* body = rocket.sceneObject()->AddComponent<engine::RigidBody>();
        body->SetMass(1.0f);
        body->SetPosition(position);
        rocket.rb2d = body;
        rocket.location = rocket.sceneObject()->AddComponent<WorldLocation>();
    }

    decltype(Rocket::SetPlayerToBestControllable) best_;
};

}  // namespace Tavo::testing
