/*
 * Builds an Earth-and-Moon scene with a world view, three cameras, map parts and a player
 * controller inside a running engine, and adds players whose answers are fixed. BuildScene has to
 * run first, because it fills in the planets, the view and the map manager that the other calls
 * depend on. A test then takes a planet from system(), hands it to AddPlayer with a position, and
 * gets back a player, its map object and its icon already linked to one another. The class keeps
 * plain pointers to the components and deletes none of them.
 */
#pragma once
#include "src/world/MapPlayer.h"
#include "src/world/Trajectory.h"
#include "src/world/Player.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/PlayerController.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/WorldTime.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <optional>
#include <string>

namespace Tavo::testing {

// A player that answers every question plainly; its map object is a TestMapPlayer.
class TestPlayer : public Player {
public:
    float GetSizeRadius() const override { return 1.0f; }
    void ClampTrackingOffset(engine::Vector2&, float) const override {}
    bool OnInputEnd_AsPlayer(const InputEndData&) override { return false; }
    float TryWorldSelect(engine::Vector2) const override { return 0.0f; }
    // When refused, the reason names the highest physics speed as a rocket under thrust would.
    bool CanTimewarp(MsgLogger& logger, bool mentionPhysicsSpeed) const override {
        if (allowsTimewarp) return true;
        // The message needs both the caller's request and a live WorldTime; if either is absent
        // the refusal is silent.
        if (mentionPhysicsSpeed && WorldTime::main)
            WorldTime::main->ShowCannotTimewarpMsg(
                TranslationState::current().Cannot_Timewarp_While_Accelerating(), logger);
        return false;
    }

    // Tests set this to false to make CanTimewarp refuse.
    bool allowsTimewarp = true;
};

class TestMapPlayer : public MapPlayer {
public:
    // May be empty, so users go through Get() and check for null, as Select_MenuPosition does.
    engine::Ref<Tavo::Player> player;
    std::string name = "Rocket";
    // Counts every call of SetSelect_DisplayName, even one that sets the same name again.
    // AddPlayer writes name directly, so a new player starts at 0.
    int renames = 0;

    Tavo::Player* Player() const override { return player.Get(); }
    std::optional<Tavo::Trajectory> trajectory;

    // Null while no trajectory is set. Otherwise the pointer leads into the optional itself, so
    // resetting trajectory leaves an earlier result dangling.
    const Tavo::Trajectory* Trajectory() const override { return trajectory ? &*trajectory : nullptr; }
    // Shares the string with Select_DisplayName, so a rename shows up here too.
    std::string EncounterText() const override { return name; }
    engine::Vector3 Select_MenuPosition() const override {
        Tavo::Player* p = player.Get();
        return p ? p->transform()->position() : engine::Vector3();
    }
    std::string Select_DisplayName() const override { return name; }
    void SetSelect_DisplayName(const std::string& value) override {
        name = value;
        ++renames;
    }
    bool Select_CanNavigate() const override { return true; }
    bool Select_CanFocus() const override { return true; }
    bool Select_CanRename() const override { return true; }
    bool Select_CanEndMission() const override { return true; }
    std::string Select_EndMissionText() const override { return "Recover"; }
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override { return nullptr; }
    double Navigation_Tolerance() const override { return 0.0; }
};

// A flight scene's world side, built into the active scene of a running engine: Earth and Moon, the world
// view, three cameras (world and scaled-world perspective, map orthographic; only the world camera's object
// active), the map's parts and the player controller. The map's root object is inactive (map closed).
// Players are added with AddPlayer.
class TestWorld {
public:
    // Dereferences the optional, so it is valid only after BuildScene.
    SolarSystem& system() { return *planets; }

    void BuildScene() {
        // Built here and not together with the object, since creating the bodies needs an engine
        // that is already running. The default angle puts the Moon at 0 degrees.
        planets.emplace(EarthAndMoon());
        auto* managers = engine::SceneObject::Create("World");
        view = managers->AddComponent<WorldView>();
        active = managers->AddComponent<Cameras::ActiveCameraManager>();
        world = MakeCamera("World Camera", false);
        scaled = MakeCamera("Scaled Camera", false);
        mapCamera = MakeCamera("Map Camera", true);
        // Only the active camera's object is active; the world camera starts as that one.
        scaled->sceneObject()->SetActive(false);
        mapCamera->sceneObject()->SetActive(false);
        view->worldCamera = world;
        auto* mapRoot = engine::SceneObject::Create("Map");
        mapRoot->SetActive(false);
        view->mapTransform = mapRoot->transform();
        // The map's parts sit on an object of their own, not under the inactive "Map" root, so
        // they stay active while the map is closed.
        auto* mapParts = engine::SceneObject::Create("Map Parts");
        mapManager = mapParts->AddComponent<MapManager>();
        mapView = mapParts->AddComponent<MapView>();
        navigation = mapParts->AddComponent<MapNavigation>();
        controller = managers->AddComponent<World::PlayerController>();
        cameras = managers->AddComponent<World::WorldCameras>();
        cameras->world_Camera = world;
        cameras->scaledWorld_Camera = scaled;
        cameras->map_Camera = mapCamera;
        // Set last, once the cameras are wired. 20 is a close view that leaves the world camera
        // active; WorldCamerasTest shows the same at 100, and the scaled camera taking over at
        // 60000.
        view->viewDistance.SetValue(20.0f);
    }

    static Cameras::CameraManager* MakeCamera(const std::string& name, bool orthographic) {
        auto* o = engine::SceneObject::Create(name);
        // The engine camera is added first, so it is already on the object when the CameraManager
        // arrives.
        o->AddComponent<engine::Camera>()->SetOrthographic(orthographic);
        return o->AddComponent<Cameras::CameraManager>();
    }

    struct AddedPlayer {
        TestPlayer* player;
        TestMapPlayer* map;
        MapIcon* icon;
    };

    // A player at a global position around `planet`, with its map object and icon.
    AddedPlayer AddPlayer(const std::string& name, Planet& planet, Double2 position) {
        auto* o = engine::SceneObject::Create(name);
        auto* location = o->AddComponent<WorldLocation>();
        // No velocity is given, so the player starts at rest relative to the planet.
        location->SetValue(Location(&planet, position, Double2()));
        // The stored location stays global, while the transform needs the position converted by
        // the view. Without a WorldView there is nothing to convert with, and the transform is
        // left as created.
        if (WorldView::main) {
            const engine::Vector2 local = WorldView::ToLocalPosition(position);
            o->transform()->SetPosition({local.x, local.y, 0.0f});
        }
        auto* player = o->AddComponent<TestPlayer>();
        player->location = location;
        auto* mapObject = engine::SceneObject::Create(name + " Map");
        auto* map = mapObject->AddComponent<TestMapPlayer>();
        // The links go both ways: the map object finds its player here, and the player finds its
        // map object through mapPlayer below.
        map->player = player;
        map->name = name;
        player->mapPlayer = map;
        // The icon is a child of the map object, and its mapIcon field names the very object that
        // carries the component.
        auto* icon = engine::SceneObject::Create("Icon", mapObject->transform())->AddComponent<MapIcon>();
        icon->mapIcon = icon->sceneObject();
        map->mapIcon = icon;
        return {player, map, icon};
    }

    void OpenMap(bool open) {
        // The root is switched before mapMode changes, so whatever reacts to mapMode already finds
        // the root in its new state.
        view->mapTransform->sceneObject()->SetActive(open);
        mapManager->mapMode.SetValue(open);
    }

    std::optional<SolarSystem> planets;
    WorldView* view = nullptr;
    Cameras::ActiveCameraManager* active = nullptr;
    Cameras::CameraManager* world = nullptr;
    Cameras::CameraManager* scaled = nullptr;
    Cameras::CameraManager* mapCamera = nullptr;
    MapManager* mapManager = nullptr;
    MapView* mapView = nullptr;
    MapNavigation* navigation = nullptr;
    World::PlayerController* controller = nullptr;
    World::WorldCameras* cameras = nullptr;
};

}  // namespace Tavo::testing
