/*
 * Runs the flight scene: it loads the saved world or launches the current build into it, autosaves
 * while the scene runs, and serves the pause menu with its saves, reverts and exits. Launches,
 * launch reverts and quicksaves all pass through LoadSave, which empties the scene and rebuilds it
 * from a WorldSave; CreateWorldSave is the way back, from the live managers to a WorldSave. What
 * the two exchange lives mostly in singletons such as BranchManager, WorldTime and
 * PlayerController, each tested for null before use. OnStart subscribes to the managers before
 * loading, so changes made by the load already reach the handlers here.
 */
#include "src/world/scene/FlightGameManager.h"

#include "src/world/Location.h"
#include "src/world/Player.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldView.h"
#include "src/world/environment/Environment.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapView.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/PlanetLookup.h"
#include "src/world/saves/QuicksavesMenu.h"
#include "src/world/saves/SaveBackups.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldAddress.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/parts/PartHolder.h"
#include "src/world/scene/EffectManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/AppVersion.h"
#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/SceneLoader.h"
#include "src/career/AstronautManager.h"
#include "src/stats/BranchManager.h"
#include "src/career/CareerManager.h"
#include "src/menus/HomeMenu.h"
#include "src/app/services/RemoteConfig.h"
#include "src/career/RevertMenu.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/foundation/logging/StringLog.h"
#include "src/input/BasicMenu.h"
#include "src/input/GameInputScreen.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/ScreenManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Tavo::World {
namespace {

// Fetched again on each call, so no reference to a translation is held across a change of
// language.
Tavo_Translation& Texts() {
    return TranslationState::current();
}

// Null while no planet system is loaded; callers then go without a launch pad.
const SolarSystemLoader* System() {
    return Base::planetLoader.Get();
}

// Takes the list by reference because DestroyRocket may shorten it during the loop. Each pass
// takes at least one entry off, either through the destruction or by erasing the front, so the
// loop ends. An empty Ref leaves the size unchanged and is erased the same way.
void DestroyAllRockets(std::vector<engine::Ref<Rocket>>& rockets) {
    while (!rockets.empty()) {
        const std::size_t before = rockets.size();
        if (Rocket* rocket = rockets.front().Get())
            RocketManager::DestroyRocket(*rocket, DestructionReason::Intentional);
        // A rocket already on its way out stays listed until it is disabled; never wait for it.
        if (rockets.size() == before) rockets.erase(rockets.begin());
    }
}

}  // namespace

// A missing world or missing settings counts as allowed; only a loaded mode that says no takes the
// save and revert buttons out of the menu.
bool FlightGameManager::QuicksavesAllowed() {
    const WorldBaseManager* world = Base::worldBase.Get();
    return !world || !world->settings || world->settings->mode.allowQuicksaves;
}

void FlightGameManager::OnCreate() {
    GameManager::OnCreate();
    main = this;
}

// The order matters: subscriptions, the save list and the input screen are in place before
// LoadWorld, and the environments are initialized after it.
void FlightGameManager::OnStart() {
    // 1. The staging drawer follows the player from now on.
    if (StagingDrawer* drawer = StagingDrawer::main.Get()) drawer->Initialize_Game();

    // 2. Menu and quicksave keys.
    KeybindingsData& keys = KeybindingsPC::keys();
    // The callbacks below hold this Ref and test it instead of using a bare `this`, so one that is
    // called once the Ref is empty does nothing.
    const engine::Ref<FlightGameManager> self(this);
    AddOnKeyDown(&keys.openMenu, [self] {
        if (self) self->OpenMenu();
    });
    // The key list may be shorter than two: the first key saves, the second loads, and a list of
    // one binds saving alone.
    if (!keys.saveLoad.empty())
        AddOnKeyDown(&keys.saveLoad[0], [self] {
            if (self) self->OpenSave();
        });
    if (keys.saveLoad.size() >= 2)
        AddOnKeyDown(&keys.saveLoad[1], [self] {
            if (self) self->OpenLoad();
        });

    // 3. The view may offset by velocity only while no ground is near.
    if (TerrainColliderManager* terrain = TerrainColliderManager::main.Get())
        terrain->hasColliders.OnChange() +=
            engine::Handler<>::Bind(this, &FlightGameManager::UpdateVelocityOffset);
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() +=
            engine::Handler<>::Bind(this, &FlightGameManager::UpdateVelocityOffset);

    // 4. The shared save list lists this world's quicksaves.
    const WorldBaseManager* world = Base::worldBase.Get();
    // LoadMenu is shared, so it gets an implementation tied to this world's paths. Without it,
    // OpenSave and OpenLoad would not work on this world's quicksaves.
    if (LoadMenu* load = Menu::load.Get(); load && world && world->paths)
        load->implementation = std::make_shared<QuicksavesMenu>(
            *world->paths,
            [self] {
                // The callback has to return a WorldSave, so an empty Ref yields a newly created
                // save instead of a snapshot.
                return self ? self->CreateWorldSave() : WorldSave::CreateNew(std::string(kAppVersion));
            },
            [self](WorldSave save, MsgLogger& log) {
                if (self) self->LoadQuicksave(std::move(save), log);
            });

    // 5. The input of the view shown.
    SetInputScreen();
    if (MapManager* map = Map::manager.Get())
        map->mapMode.OnChange() += engine::Handler<>::Bind(this, &FlightGameManager::OnMapModeChanged);

    // 6.
    if (MapEnvironment* mapEnvironment = Map::environment.Get()) mapEnvironment->CreateReferences();

    // 7. Whatever fails here, the scene goes on with what loaded.
    try {
        // Backups from before this load must not be offered by the 30-second and 3-minute reverts,
        // so they are dropped before the world is read. RevertNow and LoadQuicksave do the same.
        SaveBackups::ClearAll();
        LoadWorld();
    } catch (const std::exception& e) {
        // LoadWorld rethrows after keeping the folder aside, so a failed load ends here as a log
        // entry and step 8 still runs.
        engine::Log::Error(std::string("Loading the world failed: ") + e.what());
    }

    // 8.
    if (EnvironmentManager* planets = environment.Get()) planets->Initialize(false);
    if (MapEnvironment* mapEnvironment = Map::environment.Get()) mapEnvironment->CreateEnvironments();
    if (SavingCache* cache = SavingCache::main.Get()) cache->transform()->SetLocalPosition({0, 0, 0});
}

// Takes off the handlers bound in OnStart; one left behind would call into a destroyed manager. A
// subscription added there needs its counterpart here.
void FlightGameManager::OnDestroy() {
    if (TerrainColliderManager* terrain = TerrainColliderManager::main.Get())
        terrain->hasColliders.OnChange() -=
            engine::Handler<>::Bind(this, &FlightGameManager::UpdateVelocityOffset);
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() -=
            engine::Handler<>::Bind(this, &FlightGameManager::UpdateVelocityOffset);
    if (MapManager* map = Map::manager.Get())
        map->mapMode.OnChange() -= engine::Handler<>::Bind(this, &FlightGameManager::OnMapModeChanged);
    // Cleared only while they still point at this object, so a manager that has already taken over
    // the slot keeps it.
    if (main.Get() == this) main = nullptr;
    if (GameManager::main.Get() == this) GameManager::main = nullptr;
}

void FlightGameManager::Update() {
    StepAutosave(engine::Time::unscaledDeltaTime(), engine::Time::timeScale());
}

// Counts real seconds, so time warp does not make autosaves more frequent. Below the minimum time
// scale the count stands still but is not lost: it goes on from the same value when time runs
// again.
void FlightGameManager::StepAutosave(float unscaledDelta, float timeScale) {
    if (timeScale < kMinAutosaveTimeScale) return;
    autosaveTimer += unscaledDelta;
    // The timer restarts from zero, not from the excess, so a long frame causes one save and never
    // a burst of them.
    if (autosaveTimer > kAutosaveInterval) {
        SaveWorld(false, true, false);
        autosaveTimer = 0.0f;
    }
}

// SetInputScreen shows either the world or the map screen, so the action is registered in both;
// with one alone, the key would stop working when the view changes. The two calls below follow the
// same pattern.
void FlightGameManager::AddOnKeyDown_Inputs(InputKey* key, std::function<void()> action) {
    if (GameInputScreen* input = world_Input.Get()) input->keysNode.AddOnKeyDown(key, action);
    if (GameInputScreen* input = map_Input.Get()) input->keysNode.AddOnKeyDown(key, action);
}

void FlightGameManager::AddOnKey_Inputs(InputKey* key, std::function<void()> action) {
    if (GameInputScreen* input = world_Input.Get()) input->keysNode.AddOnKey(key, action);
    if (GameInputScreen* input = map_Input.Get()) input->keysNode.AddOnKey(key, action);
}

void FlightGameManager::AddAxis_Inputs(std::pair<InputKey*, InputKey*> keys, Variables::Float_Local& axis) {
    if (GameInputScreen* input = world_Input.Get()) input->keysNode.AddAxis(keys, axis);
    if (GameInputScreen* input = map_Input.Get()) input->keysNode.AddAxis(keys, axis);
}

// Recomputes from the current state instead of trusting the event that fired, so it serves both
// the terrain and the player subscription. With a player and no colliders the offset is allowed;
// with colliders, or with no player, it is not. A missing terrain manager counts as no colliders.
void FlightGameManager::UpdateVelocityOffset() {
    const TerrainColliderManager* terrain = TerrainColliderManager::main.Get();
    PlayerController* controller = PlayerController::main.Get();
    const bool hasPlayer = controller && controller->player.Value();
    if (WorldView* view = WorldView::main.Get())
        view->canVelocityOffset.SetValue(hasPlayer && !(terrain && terrain->hasColliders.Value()));
    // `hasPlayer` already implies a controller, so the pointer needs no second test.
    if (hasPlayer) controller->TrackPlayer();
}

// Replaces the whole screen stack, which would drop an open menu; OnMapModeChanged therefore
// checks what is on top before calling it. If the wanted screen is not set, the current stack
// stays.
void FlightGameManager::SetInputScreen() {
    ScreenManager* screens = ScreenManager::main.Get();
    if (!screens) return;
    const MapManager* map = Map::manager.Get();
    const engine::Ref<GameInputScreen> input = map && map->mapMode.Value() ? map_Input : world_Input;
    if (!input) return;
    screens->SetStack([input]() -> Screen* { return input.Get(); });
}

void FlightGameManager::OnMapModeChanged() {
    const ScreenManager* screens = ScreenManager::main.Get();
    if (!screens) return;
    const Screen* current = screens->CurrentScreen();
    // A menu open over the view keeps its place; the view under it changes when it closes.
    if (current && (current == world_Input.Get() || current == map_Input.Get())) SetInputScreen();
}

// Reads the persistent world, then either launches into it or resumes it, depending on the scene
// settings. Without a cache nothing is loaded. Messages gathered while reading are queued for the
// player even when the load goes on.
void FlightGameManager::LoadWorld() {
    SavingCache* cache = SavingCache::main.Get();
    if (!cache) return;
    StringLog log;
    WorldSave save = cache->LoadWorldPersistent(log, true, true);
    if (!log.Text().empty()) MessageMenu::QueueMessage(log.Text());

    const SceneLoader* loader = Base::sceneLoader.Get();
    // A load that fails half-way leaves the scene short of what the save holds: the next autosave would
    // write that over the player's world, so the folder that would not load is kept aside first.
    const bool launch = loader && loader->sceneSettings.launch;
    try {
        // Launch works on its own copy, so `save` is still the world as read when it is stored as
        // the revert point. Storing it after Launch means that a launch that throws leaves no new
        // revert point.
        if (launch) {
            Launch(save);
            cache->SaveRevertToLaunch(save, true);
        } else {
            // The cast gives both branches of the conditional the common type MsgLogger&; the read
            // menu is preferred and the message drawer stands in for it.
            MsgLogger& box = Menu::read ? static_cast<MsgLogger&>(*Menu::read) : MsgDrawer::MainOrNone();
            LoadSave(save, false, box);
        }
    } catch (...) {
        // Catches whatever was thrown, sets the folder aside before an autosave can replace it,
        // then passes the same exception on to OnStart.
        cache->KeepPersistentAside();
        MessageMenu::QueueMessage(Texts().Load_Kept_Aside().ToText());
        throw;
    }
    // A load can also finish without an exception although a rocket refers to a planet that is not
    // known here. One such rocket is enough to keep the folder, and the break limits it to one
    // message.
    if (save.rockets)
        for (const RocketSave& rocket : *save.rockets)
            if (!PlanetLookup::HasPlanet(rocket.location.address)) {
                cache->KeepPersistentAside();
                MessageMenu::QueueMessage(Texts().Load_Kept_Aside().ToText());
                break;
            }
}

// Turns a world into the start of a flight: time warp, camera, map and target are reset to the
// pad, the world is loaded without the rockets standing there, and the current build is spawned.
// Since the build comes from the cache and not from `save`, a revert to launch spawns whatever
// build is stored there at that time.
void FlightGameManager::Launch(WorldSave save) {
    const SolarSystemLoader* system = System();
    const Location pad = system ? system->spaceCenter.LaunchPadLocation() : Location();
    WorldState& state = save.state;
    state.playerAddress = WorldAddress::kNull;
    state.timewarpPhase = 0;
    state.cameraDistance = kLaunchCameraDistance;
    state.mapView = false;
    if (system) state.mapAddress = WorldAddress::PlanetAddress(system->spaceCenter.address);
    // The third component is the map's view distance, as LoadSave reads it back. It grows with the
    // height of the pad's position: a y of 1000 gives a distance of 650.
    state.mapPosition = Double3(pad.position.x, pad.position.y, pad.position.y * 0.65);
    state.targetAddress = WorldAddress::kNull;
    NoLogger discard;
    // `state` refers into `save`, so each edit has to come before this move.
    LoadSave(std::move(save), true, discard);

    // The build is spawned after LoadSave because ClearWorld, its first step, would destroy it. If
    // no build can be read, the world is still loaded, just without a new rocket.
    if (SavingCache* cache = SavingCache::main.Get()) {
        std::optional<Blueprint> blueprint;
        if (cache->TryLoadBuildPersistent(MsgDrawer::MainOrNone(), blueprint, false) && blueprint)
            RocketManager::SpawnBlueprint(*blueprint);
    }
    // LoadSave has already turned the camera once, but the new rocket did not exist then.
    if (WorldCameras* cameras = WorldCameras::main.Get()) cameras->InstantlyRotateCamera();
}

// Tests a box centred on the pad, edges included, and only on the space center's planet. With the
// pad at x = 10, a rocket at x = -5 is 15 away and counts while the half width is at least 15. An
// address without a planet name, or no planet system, gives false, so Launch then keeps the
// rocket.
bool FlightGameManager::IsOnLaunchPad(std::string_view address, Double2 position) {
    const SolarSystemLoader* system = System();
    if (!system) return false;
    std::string planet;
    if (!WorldAddress::TryGetPlanetName(address, planet) || planet != system->spaceCenter.address)
        return false;
    const Location pad = system->spaceCenter.LaunchPadLocation();
    const Double2 d = position - pad.position;
    return std::abs(d.x) <= kPadHalfWidth && std::abs(d.y) <= kPadHalfHeight;
}

// Empties the scene for a load. The autosave timer restarts too, so a newly loaded world gets a
// full interval before its first autosave.
void FlightGameManager::ClearWorld() {
    autosaveTimer = 0.0f;
    if (BranchManager* branches = BranchManager::main.Get()) branches->branches.clear();
    // Seats are emptied before the rockets go, so that no rocket is destroyed with crew still
    // seated.
    for (const engine::Ref<Rocket>& rocket : rockets)
        if (rocket && rocket->partHolder)
            for (CrewModule* crew : rocket->partHolder->GetModules<CrewModule>()) crew->EmptySeats();
    DestroyAllRockets(rockets);
    if (EvaManager* eva = EvaManager::main.Get()) {
        // The loops walk copies, because destroying an astronaut or a flag may change the
        // manager's own list. The Ref test skips entries that have gone in the meantime.
        const std::vector<engine::Ref<Astronaut_EVA>> astronauts = eva->eva;
        for (const engine::Ref<Astronaut_EVA>& astronaut : astronauts)
            if (astronaut) EvaManager::DestroyEVA(*astronaut, false);
        const std::vector<engine::Ref<PlantedFlag>> flags = eva->flags;
        for (const engine::Ref<PlantedFlag>& flag : flags)
            if (flag) EvaManager::DestroyFlag(*flag);
    }
    EffectManager::ClearEffects();
    if (PlayerController* controller = PlayerController::main.Get()) {
        controller->ClearShakeEffects();
        controller->cameraOffset.SetValue(engine::Vector2(0, 0));
    }
}

// The order is binding: clear the scene, restore career, branches and clock, spawn rockets and
// astronauts, and only then resolve the addresses of map target, navigation target and player,
// since these may name objects that have just been spawned. With `onlyRocketsAwayFromPad` set,
// rockets on the pad are left out to make room for a launch.
void FlightGameManager::LoadSave(WorldSave save, bool onlyRocketsAwayFromPad, MsgLogger& /*log*/) {
    ClearWorld();

    if (CareerManager* career = CareerManager::main.Get()) career->SetState(save.career);
    if (BranchManager* branches = BranchManager::main.Get()) {
        // A save without branches loads as an empty map, so none survive from the world before.
        branches->branches = save.branches.value_or(std::map<int, Branch>{});
        branches->completeLogs = save.completeLogs;
        branches->completeChallenges = save.completeChallenges;
    }

    const WorldState& state = save.state;
    // The clock is set before any vehicle is loaded, so code that reads the world time during
    // spawning sees the time of the save.
    if (WorldTime* time = WorldTime::main.Get()) {
        time->worldTime = state.worldTime;
        time->SetTimewarpIndex_ForLoad(state.timewarpPhase);
    }
    if (WorldView* view = WorldView::main.Get()) {
        // The location is taken from the save, because the player's vehicle has not been spawned
        // yet.
        view->SetViewLocation(WorldAddress::GetPlayerLocation(save));
        view->viewDistance.SetValue(state.cameraDistance);
    }

    // Only the roster and the collected rocks are copied into the manager's state. Walking
    // astronauts and flags become scene objects in LoadAstronautsOutside instead.
    if (AstronautManager* astronauts = AstronautManager::main.Get()) {
        Astronauts roster;
        roster.astronauts = save.astronauts.astronauts;
        roster.collectedRocks = save.astronauts.collectedRocks;
        astronauts->state = std::move(roster);
    }

    if (save.rockets)
        for (const RocketSave& rocket : *save.rockets) {
            if (onlyRocketsAwayFromPad && IsOnLaunchPad(rocket.location.address, rocket.location.position))
                continue;
            bool usedPlaceholder = false;
            RocketManager::LoadRocket(rocket, usedPlaceholder);
        }

    if (!BuildFeatureFlags::DisableAstronauts) LoadAstronautsOutside(save);

    // A change of this value reaches OnMapModeChanged, which switches the input screen to match
    // the loaded view.
    if (MapManager* map = Map::manager.Get()) map->mapMode.SetValue(state.mapView);
    if (MapView* mapView = Map::view.Get()) {
        mapView->target.SetValue(WorldAddress::GetMapObject(state.mapAddress, false));
        mapView->position.SetValue(Double2(state.mapPosition.x, state.mapPosition.y));
        mapView->distance.SetValue(state.mapPosition.z);
    }
    if (MapNavigation* navigation = Map::navigation.Get())
        navigation->target.SetValue(WorldAddress::GetMapObject(state.targetAddress, true));

    if (PlayerController* controller = PlayerController::main.Get()) {
        // Resolved after the rockets and astronauts exist. A change of player also triggers
        // UpdateVelocityOffset, which makes the controller track the new one.
        controller->player.SetValue(WorldAddress::GetPlayer(state.playerAddress));
        controller->cameraDistance.SetValue(state.cameraDistance);
    }
    if (WorldCameras* cameras = WorldCameras::main.Get()) cameras->InstantlyRotateCamera();

    if (EnvironmentManager* planets = environment.Get())
        for (const Environment& planet : planets->environments)
            if (DynamicTerrain* terrain = planet.terrain.Get()) terrain->LoadFully();

    // Comes last, after rockets and walking astronauts are back, because recorders are loaded with
    // branch numbers from the save, as LoadAstronautsOutside shows.
    if (BranchManager* branches = BranchManager::main.Get()) branches->ClearBranches();
}

// Spawns an astronaut only if the roster holds a living entry of the same name and the stored
// location resolves at the save's time. A walk whose roster entry is marked dead, or has no roster
// entry, is skipped. Flags need just the location.
void FlightGameManager::LoadAstronautsOutside(const WorldSave& save) {
    EvaManager* eva = EvaManager::main.Get();
    if (!eva) return;
    const double time = save.state.worldTime;
    for (const Astronauts::EVA& walk : save.astronauts.eva) {
        const bool alive =
            std::any_of(save.astronauts.astronauts.begin(), save.astronauts.astronauts.end(),
                        [&walk](const std::shared_ptr<Astronauts::Data>& entry) {
                            return entry && entry->alive && entry->astronautName == walk.astronautName;
                        });
        const std::optional<Location> at = walk.location.GetLocation(time);
        if (!alive || !at) continue;
        Astronaut_EVA* astronaut = eva->SpawnEVA(walk.astronautName, *at, walk.rotation, walk.angularVelocity,
                                                 walk.ragdoll, walk.fuelPercent, walk.temperature);
        // The recorder is joined to its saved branch only after spawning, since it belongs to the
        // new astronaut.
        if (astronaut && astronaut->stats) astronaut->stats->Load(walk.branch);
    }
    for (const Astronauts::Flag& flag : save.astronauts.flags)
        if (const std::optional<Location> at = flag.location.GetLocation(time))
            eva->SpawnFlag(*at, flag.direction);
}

// Takes a snapshot without changing the scene. A manager that is absent leaves the matching fields
// as CreateNew made them. Any state added here needs a matching step in LoadSave, or it is written
// and never restored.
WorldSave FlightGameManager::CreateWorldSave() const {
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    if (const CareerManager* career = CareerManager::main.Get()) save.career = career->state;
    if (const AstronautManager* astronauts = AstronautManager::main.Get())
        save.astronauts = astronauts->GetAstronautSave_Game();

    WorldState& state = save.state;
    if (const WorldTime* time = WorldTime::main.Get()) {
        state.worldTime = time->worldTime;
        state.timewarpPhase = time->timewarpIndex;
    }
    if (const MapManager* map = Map::manager.Get()) state.mapView = map->mapMode.Value();
    if (const MapView* mapView = Map::view.Get()) {
        const Double2 position = mapView->position.Value();
        // Packs the map's position and view distance into one vector, in the order LoadSave
        // unpacks: x, y, distance.
        state.mapPosition = Double3(position.x, position.y, mapView->distance.Value());
        state.mapAddress = WorldAddress::GetAddress(mapView->target.Value().Get());
    }
    if (const MapNavigation* navigation = Map::navigation.Get())
        state.targetAddress = WorldAddress::GetAddress(navigation->target.Value().Get());
    if (const PlayerController* controller = PlayerController::main.Get()) {
        state.playerAddress = WorldAddress::GetPlayerAddress(controller->player.Value().Get());
        state.cameraDistance = controller->cameraDistance.Value();
    }

    // Filled in a fresh list that is then handed to the save. Empty Refs are skipped, so the save
    // can hold fewer rockets than the scene's list has entries.
    auto saves = std::make_shared<std::vector<RocketSave>>();
    saves->reserve(rockets.size());
    for (const engine::Ref<Rocket>& rocket : rockets)
        if (const Rocket* live = rocket.Get()) saves->push_back(RocketSave::FromRocket(*live));
    save.rockets = std::move(saves);

    if (const BranchManager* branches = BranchManager::main.Get()) {
        save.branches = branches->branches;
        save.completeLogs = branches->completeLogs;
        save.completeChallenges = branches->completeChallenges;
    } else {
        // Makes the optional hold an empty map, so a snapshot has branches even without a
        // BranchManager.
        save.branches.emplace();
    }
    return save;
}

// Writes a snapshot of the current scene as the world's persistent save; without a cache nothing
// is written. Autosaves pass `addToRevert`, while the exits pass `keepCache` instead.
void FlightGameManager::SaveWorld(bool keepCache, bool addToRevert, bool deleteRevert) {
    if (SavingCache* cache = SavingCache::main.Get())
        cache->SaveWorldPersistent(CreateWorldSave(), keepCache, true, addToRevert, deleteRevert);
}

// True when the revert may go ahead unasked. The order of the && matters: after a long flight the
// marker is not touched, so its one use is kept for a short flight. A world time of 500 against a
// revert save at 480 gives 20 passed; without a clock, 0 counts as passed.
bool FlightGameManager::RevertWithoutAsking(const WorldSave& revertSave, bool force) const {
    if (force) return true;
    const WorldTime* time = WorldTime::main.Get();
    const double passed = time ? time->worldTime - revertSave.state.worldTime : 0.0;
    // The marker is only asked for a short flight: the first time still asks, once ever.
    return passed <= kRevertAskAfter && !FileLocations::TryMarkFirstTime(kRevertMarker);
}

// Does nothing when no revert save can be read. Otherwise it reverts at once, closing the open
// menus first, or leaves the decision to a confirmation.
void FlightGameManager::RevertToLaunch(bool force) {
    SavingCache* cache = SavingCache::main.Get();
    std::optional<WorldSave> revertSave;
    if (!cache || !cache->TryLoadRevertToLaunch(revertSave) || !revertSave) return;
    if (RevertWithoutAsking(*revertSave, force)) {
        if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseStack();
        RevertNow(std::move(*revertSave));
        return;
    }
    const engine::Ref<FlightGameManager> self(this);
    MenuGenerator::OpenConfirmation(
        CloseMode::Stack, TranslationState::TextOf(&Tavo_Translation::Restart_Mission_To_Launch_Warning),
        TranslationState::TextOf(&Tavo_Translation::Restart_Mission_To_Launch),
        [self, save = std::move(*revertSave)] {
            // The closure owns the save, so it outlives this function while the question is open.
            // RevertNow receives a copy and the closure keeps its own.
            if (self) self->RevertNow(save);
        });
}

// Drops the backups of the abandoned flight first, so the short reverts cannot lead back into it,
// then launches again from the stored world.
void FlightGameManager::RevertNow(WorldSave revertSave) {
    SaveBackups::ClearAll();
    Launch(std::move(revertSave));
}

void FlightGameManager::RevertToBuild(bool force) {
    SavingCache* cache = SavingCache::main.Get();
    std::optional<WorldSave> revertSave;
    if (!cache || !cache->TryLoadRevertToLaunch(revertSave) || !revertSave) return;
    auto revert = [save = std::move(*revertSave)] {
        // Writes the world from before the launch over the persistent one, so the flight is undone
        // on disk before the scene changes. It is the one call here that also asks for the revert
        // save to be deleted.
        if (SavingCache* saver = SavingCache::main.Get())
            saver->SaveWorldPersistent(save, true, true, false, true);
        if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadBuildScene(false);
    };
    const WorldTime* time = WorldTime::main.Get();
    const double passed = time ? time->worldTime - revertSave->state.worldTime : 0.0;
    if (force || passed <= kRevertAskAfter) {
        revert();
        return;
    }
    MenuGenerator::OpenConfirmation(
        CloseMode::Stack, TranslationState::TextOf(&Tavo_Translation::Restart_Mission_To_Build_Warning),
        TranslationState::TextOf(&Tavo_Translation::Restart_Mission_To_Build), std::move(revert));
}

// The three exits share one order: save first, while the rockets and managers of this scene still
// exist, then switch scene. The save is requested even if there is no scene loader.
void FlightGameManager::ExitToMainMenu() {
    SaveWorld(true, false, false);
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHomeScene();
}

void FlightGameManager::ExitToBuild() {
    SaveWorld(true, false, false);
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadBuildScene(true);
}

void FlightGameManager::ExitToHub() {
    SaveWorld(true, false, false);
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHubScene();
}

// Shows the list that OnStart installed as the menu's implementation; saving from it calls
// CreateWorldSave, and loading ends in LoadQuicksave.
void FlightGameManager::OpenSave() {
    if (LoadMenu* load = Menu::load.Get()) load->OpenSaveMenu(CloseMode::Current);
}

void FlightGameManager::OpenLoad() {
    if (LoadMenu* load = Menu::load.Get()) load->Open();
}

// Unlike Launch, this restores the saved view and player as they are and keeps rockets on the pad.
// The backups go first, as they belong to the timeline being left.
void FlightGameManager::LoadQuicksave(WorldSave save, MsgLogger& log) {
    SaveBackups::ClearAll();
    LoadSave(std::move(save), false, log);
}

void FlightGameManager::AskClearDebris() {
    const engine::Ref<FlightGameManager> self(this);
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, TranslationState::TextOf(&Tavo_Translation::Clear_Debris_Warning),
        TranslationState::TextOf(&Tavo_Translation::Clear_Debris_Confirm), [self] {
            if (self) self->ClearDebris();
        });
}

// Lack of control is the sole test for debris, so the rocket the player is following is not
// exempt. The screens close even when nothing was destroyed.
void FlightGameManager::ClearDebris() {
    // Destroying takes a rocket out of the list at once: walk a copy from the end.
    const std::vector<engine::Ref<Rocket>> all = rockets;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Rocket* rocket = it->Get(); rocket && !rocket->hasControl.Value())
            RocketManager::DestroyRocket(*rocket, DestructionReason::Intentional);
    if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseStack();
}

// Built anew on each opening, so the quicksave rule, the remote setting and the state of the
// revert buttons are those of that moment.
std::vector<MenuElement> FlightGameManager::MenuElements() {
    using Icons = GameIcons::ButtonIcons;
    const engine::Ref<FlightGameManager> self(this);
    // Wraps a method without arguments as a click action that does nothing once the manager is
    // gone. RevertToLaunch and RevertToBuild take a flag, so they get lambdas of their own below.
    auto act = [self](void (FlightGameManager::*action)()) {
        return [self, action] {
            if (FlightGameManager* manager = self.Get()) (manager->*action)();
        };
    };
    auto button = [](const std::shared_ptr<SyncerHolder>& syncer, GameIcons::Picture Icons::*icon,
                     ButtonBuilder::TextFunction text, std::function<void()> onClick, CloseMode closeMode) {
        return MenuElementBuilder::ToElement(ButtonBuilder::CreateWithIcon(
            syncer, GameIcons::ButtonIcon(icon), std::move(text), std::move(onClick), closeMode));
    };

    std::vector<MenuElement> elements;
    // Two width groups: `first` sizes the save and revert buttons, `second` the rest. Each holder
    // goes through Create before a button uses it, because buttons and the `revert` lambda copy
    // the pointer as it is at that point.
    std::shared_ptr<SyncerHolder> first;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(first)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    std::shared_ptr<SyncerHolder> second;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(second)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));

    // Without quicksaves the whole block is left out, including both restarts and the timed
    // reverts, not just save and load.
    if (QuicksavesAllowed()) {
        elements.push_back(ElementGenerator::DefaultHorizontalGroup(
            {button(first, &Icons::save, TranslationState::TextOf(&Tavo_Translation::Create_Quicksave),
                    act(&FlightGameManager::OpenSave), CloseMode::None),
             button(first, &Icons::load, TranslationState::TextOf(&Tavo_Translation::Load_Quicksave),
                    act(&FlightGameManager::OpenLoad), CloseMode::None)}));
        elements.push_back(ElementGenerator::VerticalSpace(10));
        elements.push_back(ElementGenerator::DefaultHorizontalGroup(
            {button(
                 first, &Icons::revert,
                 TranslationState::TextOf(&Tavo_Translation::Restart_Mission_To_Launch),
                 [self] {
                     if (self) self->RevertToLaunch(false);
                 },
                 CloseMode::None),
             button(
                 first, &Icons::revert, TranslationState::TextOf(&Tavo_Translation::Restart_Mission_To_Build),
                 [self] {
                     if (self) self->RevertToBuild(false);
                 },
                 CloseMode::None)}));
        // `enabled` is a value taken while the menu is built, so a backup that becomes available
        // while the menu is open does not light up its button until the next opening.
        auto revert = [first](ButtonBuilder::TextFunction text, void (RevertMenu::*hook)(), bool enabled) {
            return MenuElementBuilder::ToElement(
                ButtonBuilder::CreateWithIcon(
                    first, GameIcons::ButtonIcon(&Icons::revert), std::move(text),
                    [hook] {
                        if (RevertMenu* menu = RevertMenu::main.Get()) (menu->*hook)();
                    },
                    CloseMode::Current)
                    ->OnCreated([enabled](Button* created) { created->SetEnabled(enabled); }));
        };
        elements.push_back(ElementGenerator::DefaultHorizontalGroup(
            {revert(TranslationState::TextOf(&Tavo_Translation::Revert_30_Secs), &RevertMenu::Revert_30_Sec,
                    SaveBackups::CanRevert30Sec()),
             revert(TranslationState::TextOf(&Tavo_Translation::Revert_3_Min), &RevertMenu::Revert_3_Min,
                    SaveBackups::CanRevert3Min())}));
    }
    elements.push_back(ElementGenerator::VerticalSpace(25));
    elements.push_back(button(second, &Icons::newRocket,
                              TranslationState::TextOf(&Tavo_Translation::Build_New_Rocket),
                              act(&FlightGameManager::ExitToBuild), CloseMode::None));
    elements.push_back(button(second, &Icons::clear,
                              TranslationState::TextOf(&Tavo_Translation::Clear_Debris_Confirm),
                              act(&FlightGameManager::AskClearDebris), CloseMode::None));
    elements.push_back(ElementGenerator::VerticalSpace(10));
    elements.push_back(button(
        second, &Icons::cheats, TranslationState::TextOf(&Tavo_Translation::Open_Cheats_Button),
        [] {
            if (CheatsMenu* cheats = CheatsMenu::main.Get()) cheats->Open();
        },
        CloseMode::None));
    elements.push_back(button(
        second, &Icons::settings, TranslationState::TextOf(&Tavo_Translation::Open_Settings_Button),
        [] {
            if (BasicMenu* settings = Menu::settings.Get()) settings->Open();
        },
        CloseMode::None));
    if (RemoteConfig::GetBool("Video_Tutorials", true)) {
        elements.push_back(ElementGenerator::VerticalSpace(10));
        elements.push_back(button(
            second, &Icons::videoTutorials,
            TranslationState::TextOf(&Tavo_Translation::Video_Tutorials_OpenButton),
            [] { HomeMenu::OpenTutorials_Static(); }, CloseMode::None));
    }
    elements.push_back(ElementGenerator::VerticalSpace(10));
    elements.push_back(button(second, &Icons::exit,
                              TranslationState::TextOf(&Tavo_Translation::Exit_To_Space_Center),
                              act(&FlightGameManager::ExitToHub), CloseMode::None));
    return elements;
}

void FlightGameManager::OpenMenu() {
    MenuGenerator::OpenMenu(CancelButtonMode::Close, CloseMode::Current, MenuElements());
}

}  // namespace Tavo::World
