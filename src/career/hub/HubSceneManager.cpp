/*
 * Starts and runs the space-centre scene: it loads the world save, fills the funds, progress and
 * challenge texts, aims the view and answers the buttons. OnStart works in a fixed order, because
 * later steps read what LoadWorld put into worldSave and the career manager. SaveWorld writes
 * worldSave back to the cache on a timer and before another scene is loaded. RefuseLeaving guards
 * the way to the build scene and the closing of the research tab while a first unlock can still be
 * bought.
 */
#include "src/career/hub/HubSceneManager.h"

#include "src/app/AppVersion.h"
#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/SceneLoader.h"
#include "src/app/Ticker.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/RemoteConfig.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/career/AstronautManager.h"
#include "src/career/CareerManager.h"
#include "src/career/InfoAsset.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TechTree.h"
#include "src/career/TechTreeRules.h"
#include "src/career/UpgradeAsset.h"
#include "src/career/challenges/Challenge.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreeView.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/StringLog.h"
#include "src/input/BasicMenu.h"
#include "src/input/GameInputScreen.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/ScreenManager.h"
#include "src/menus/AstronautMenu.h"
#include "src/menus/HomeMenu.h"
#include "src/parts/Units.h"
#include "src/parts/Variant.h"
#include "src/parts/VariantRef.h"
#include "src/parts/rendering/PostProcessing.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/menus/SyncerHolder.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/SpaceCenter.h"
#include "src/world/WorldView.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldReference.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/device/AppSessions.h"
#include "engine/ui/RectTransform.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Tavo {
namespace {

// Asked for at each use instead of being kept, so a text is built from the translation current at
// that moment.
Tavo_Translation& Texts() {
    return TranslationState::current();
}

// What the item costs in the tree; null for what is never bought (information cards).
std::optional<double> Price(const I_TechTreeData& item) {
    // The item's real type decides where its cost is read. An empty result differs from a price of
    // 0: an item that costs 0 still counts as something to buy.
    if (const auto* variant = dynamic_cast<const VariantRef*>(&item)) return variant->GetVariant().cost;
    if (const auto* pack = dynamic_cast<const PartsUnlockAsset*>(&item)) return pack->cost;
    if (const auto* upgrade = dynamic_cast<const UpgradeAsset*>(&item)) return upgrade->cost;
    return std::nullopt;
}

// Puts a planet before its satellites and finishes one branch before the next: a star with planets
// A and B, where A has moon M, gives star, A, M, B.
void AddSubtree(Planet& planet, std::vector<Planet*>& order) {
    order.push_back(&planet);
    for (const engine::Ref<Planet>& satellite : planet.satellites)
        if (Planet* moon = satellite.Get()) AddSubtree(*moon, order);
}

// An unset reference is passed over, so OnStart can switch parts that a scene does not have.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void HubSceneManager::OnCreate() {
    SpaceCenterHub::OnCreate();
    main = this;
}

void HubSceneManager::OnDestroy() {
    // Takes back what OnStart subscribed, matched by the same object and method; a handler left
    // behind would be called on a destroyed hub. Either manager may already be gone at this point.
    if (Ticker* ticker = Ticker::main.Get())
        ticker->on_10000Ms -= engine::Handler<>::Bind(this, &HubSceneManager::SaveWorld).key();
    if (CareerManager* career = CareerManager::main.Get())
        career->OnFundsChange -= engine::Handler<>::Bind(this, &HubSceneManager::UpdateFundsTexts);
    // Cleared only while they still point here, so another hub that has registered itself in the
    // meantime keeps its place.
    if (main.Get() == this) main = nullptr;
    if (SpaceCenterHub::main.Get() == this) SpaceCenterHub::main = nullptr;
}

void HubSceneManager::OnStart() {
    // 1.
    if (engine::RectTransform* prefab = planetTitlePrefab.Get()) prefab->sceneObject()->SetActive(false);
    // The guard holds a reference and not a bare pointer: once the hub is gone it answers false
    // and the tab can close.
    if (BasicMenu* tab = researchTab.Get())
        tab->refuseClose = [self = engine::Ref<HubSceneManager>(this)] {
            return self && self->RefuseLeaving();
        };
    if (Cameras::CameraManager* camera = worldCamera.Get()) Cameras::ActiveCameraManager::SetCamera(camera);
    // The hub's keys listen while no menu is open over it.
    if (ScreenManager* screens = ScreenManager::main.Get()) {
        const engine::Ref<GameInputScreen> input = hub_Input;
        screens->SetStack([input]() -> Screen* { return input.Get(); });
    }

    // 2. Whatever fails here, the hub goes on with what loaded.
    try {
        LoadWorld();
    } catch (const std::exception& e) {
        // The error is logged and not passed on, since the subscriptions, buttons and view below
        // must still be set up.
        engine::Log::Error(std::string("Loading the world failed: ") + e.what());
    }

    // 3. The next scene starts from memory.
    if (SavingCache* cache = SavingCache::main.Get()) {
        cache->Preload_BlueprintPersistent();
        cache->Preload_WorldPersistent(true);
    }

    // 4.
    if (Ticker* ticker = Ticker::main.Get())
        ticker->on_10000Ms += engine::Handler<>::Bind(this, &HubSceneManager::SaveWorld);

    // 5.
    UpdateFundsTexts();
    // UpdateFundsTexts has just been called once by hand, because this event reports later changes
    // and not the funds the save came with.
    if (CareerManager* career = CareerManager::main.Get())
        career->OnFundsChange += engine::Handler<>::Bind(this, &HubSceneManager::UpdateFundsTexts);

    // 6.
    const bool isCareer = CareerManager::IsCareerWorld();
    // The challenge button and the plain challenge info exclude each other: a career world shows
    // the first, other worlds the second.
    SetActive(funds, isCareer);
    SetActive(challengesButton, isCareer);
    SetActive(challengesInfo, !isCareer);
    // Needs LoadWorld to have run, as CanResume reads the loaded save.
    if (Button* resume = resumeGameButton.Get()) resume->SetEnabled(CanResume());
    SetActive(tutorialsButton, RemoteConfig::GetBool("Video_Tutorials", true));
    SetActive(astronautsButton, !World::BuildFeatureFlags::DisableAstronauts);
    if (TextAdapter* research = researchButtonText.Get())
        if (engine::Transform* button = research->transform()->parent())
            button->sceneObject()->SetActive(isCareer);

    // 7.
    if (isCareer) {
        if (PostProcessing* grading = postProcessing.Get()) grading->SetSpaceCenterAmbient();
        TechTreeBuilder* builder = TechTreeBuilder::main.Get();
        TechTreeView* view = tree_Research.Get();
        if (builder && view) {
            try {
                // The tree must exist before it can be fitted to the panel or counted. If building
                // throws, both later calls are skipped and the rest of OnStart goes on.
                builder->CreateTrees({view});
                view->FitTreeToPanel();
                UpdateCareerProgressText();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Building the tech tree failed: ") + e.what());
            }
        }
    }

    // 8.
    CreateChallengesList();

    // 9.
    // Over the assembly building's picture, raised along the local vertical and turned upright with it.
    if (WorldView* view = WorldView::main.Get()) {
        const Location building = SpaceCenter::AssemblyBuildingGround();
        // Without a planet there is no vertical to raise along, so view and camera rotation stay
        // as they are.
        if (building.planet) {
            const Double2 up = building.position.normalized();
            view->SetViewLocation(
                Location(building.planet, building.position + up * kViewRaise, building.velocity));
            // The position's angle is measured around the planet's centre: a building at 90
            // degrees, on top, needs no rotation, and one at 0 degrees, on the right-hand side,
            // needs -90.
            if (Cameras::CameraManager* camera = worldCamera.Get())
                camera->rotation.SetValue(static_cast<float>(building.position.AngleDegrees() - 90.0));
        }
    }
    if (EnvironmentManager* planets = environment.Get()) planets->Initialize(true);

    // 10.
    if (GameInputScreen* input = hub_Input.Get()) {
        // The key handler is kept by the input screen, so it holds a reference it can test before
        // opening the menu.
        const engine::Ref<HubSceneManager> self(this);
        input->keysNode.AddOnKeyDown(&KeybindingsPC::keys().openMenu, [self] {
            if (self) self->OpenMenu();
        });
    }

    // 11.
    ShowFirstSessionMessages();
}

void HubSceneManager::ShowFirstSessionMessages() {
    // TryMarkFirstTime has to stay last: it sets the mark as it tests, and the conditions before
    // it keep the mark from being used up when no message would be shown.
    if (!RemoteConfig::GetBool(kHardGameKey, true) || engine::AppSessions::Count() != 1 ||
        !FileLocations::TryMarkFirstTime(kHardGameKey))
        return;
    // Each opens over the one before: the player reads them last to first.
    static constexpr const char* kMessages[] = {
        "Don't give up, keep trying and you will succeed!\n\n\n",
        "Rocket science is hard\n\n\n",
        "This is a challenging game that\nrequires patience and perseverance\n\n",
    };
    for (const char* message : kMessages)
        MenuGenerator::OpenButtonList(
            [message] { return std::string(message); },
            {ButtonBuilder::Create(
                nullptr, [] { return std::string("Continue"); }, nullptr, CloseMode::Current)},
            CloseMode::Current);
}

// ---- The world save ----

void HubSceneManager::LoadWorld() {
    SavingCache* cache = SavingCache::main.Get();
    if (!cache) return;
    StringLog log;
    // Problems met while loading are gathered in the log and queued as one message at the end,
    // after career and roster have their state.
    worldSave = cache->LoadWorldPersistent(log, false, false);
    if (CareerManager* career = CareerManager::main.Get()) career->SetState(worldSave.career);
    // Shared from here on: the roster's changes reach every later save of the hub.
    if (AstronautManager* roster = AstronautManager::main.Get()) roster->state = worldSave.astronauts;
    if (!log.Text().empty()) MessageMenu::QueueMessage(log.Text());
}

void HubSceneManager::SaveWorld() {
    SavingCache* cache = SavingCache::main.Get();
    // Once the world is left (the home scene is on its way) a late tick must not leave this world's save
    // in the cache for the next world.
    const WorldBaseManager* world = Base::worldBase.Get();
    if (!cache || !world || !world->paths) return;
    worldSave.version = std::string(kAppVersion);
    // Read from the roster again, so a state object that was replaced since LoadWorld is saved as
    // well.
    if (const AstronautManager* roster = AstronautManager::main.Get()) worldSave.astronauts = roster->state;
    cache->SaveWorldPersistent(worldSave, true, false, false, false);
}

// ---- Texts ----

void HubSceneManager::UpdateFundsTexts() {
    const CareerManager* career = CareerManager::main.Get();
    // Shows 0 when there is no career manager.
    const std::string money = Units::FormatMoney(career ? career->state->funds : 0.0);
    const std::string text = Texts().Funds_Text().InjectText(money, "funds");
    for (const engine::Ref<TextAdapter>& adapter : fundsTexts)
        if (TextAdapter* t = adapter.Get()) t->SetText(text);
}

void HubSceneManager::UpdateCareerProgressText() {
    const TechTreeView* view = tree_Research.Get();
    TextAdapter* text = researchButtonText.Get();
    if (!view || !text) return;
    // Both numbers are lowered alike: 4 complete of 40 is shown as 0 of 36, and a full tree still
    // reads as full.
    const auto [complete, total] = TechTreeBuilder::GetProgress(*view);
    // The four items every career starts with are left out of the count.
    text->SetText(Texts()
                      .Research_And_Development()
                      .InjectText(std::to_string(complete - 4), "complete")
                      .InjectText(std::to_string(total - 4), "total"));
}

std::vector<Planet*> HubSceneManager::PlanetTreeOrder() {
    std::vector<Planet*> order;
    const SolarSystemLoader* system = Base::planetLoader.Get();
    if (!system) return order;
    // A planet without a parent is the root. The walk stops after the first one found, so bodies
    // that do not hang below it are not in the order.
    for (const auto& [name, planet] : system->planets)
        if (planet && !planet->HasParent()) {
            AddSubtree(*planet.Get(), order);
            break;
        }
    return order;
}

// Groups the challenges by planet, clones one section per planet that has some, and adds up the
// totals for the two summary texts. It reads completeChallenges from worldSave, so it must run
// after LoadWorld.
void HubSceneManager::CreateChallengesList() {
    // 1., 2.
    struct Entry {
        Planet* planet;
        std::vector<const Challenge*> challenges;
    };
    std::vector<Entry> entries;
    // Maps a planet to its place in entries. Planets without challenges get an entry too, which
    // the loop below skips; that way the sections keep the tree's order whatever the order of the
    // challenges.
    std::map<const Planet*, std::size_t> index;
    for (Planet* planet : PlanetTreeOrder()) {
        index.emplace(planet, entries.size());
        entries.push_back({planet, {}});
    }
    if (const WorldBaseManager* world = Base::worldBase.Get())
        for (const std::shared_ptr<Challenge>& challenge : world->challengesArray) {
            // A null challenge is given end() so that one test drops it together with challenges
            // whose owner is not in the tree. Neither enters the totals.
            const auto found = challenge ? index.find(challenge->owner.Get()) : index.end();
            if (found != index.end()) entries[found->second].challenges.push_back(challenge.get());
        }

    // 3.
    engine::RectTransform* prefab = planetTitlePrefab.Get();
    // The prefab's layout is fixed by index: child 0 is the header, child 1 the holder, and the
    // holder's own child 0 is the template for one challenge.
    engine::Transform* prefabHolder =
        prefab && prefab->transform()->childCount() > 1 ? prefab->transform()->GetChild(1) : nullptr;
    // Hidden on the prefab before any section is cloned, so the copies come with their template
    // already hidden.
    if (prefabHolder && prefabHolder->childCount() > 0)
        prefabHolder->GetChild(0)->sceneObject()->SetActive(false);

    // 4.
    int completeTotal = 0;
    int challengeTotal = 0;
    ScrollElement* scroller = challengesScroller.Get();
    for (const Entry& entry : entries) {
        if (entry.challenges.empty() || !prefab || !scroller) continue;
        engine::SceneObject* section = engine::CloneObject(*prefab->sceneObject(), scroller->transform());
        // OnStart switched the prefab off and the copy inherits that, so it has to be switched on.
        section->SetActive(true);
        engine::Transform* root = section->transform();
        auto* title = section->GetComponentInChildren<TextAdapter>(true);
        if (root->childCount() > 0)
            if (auto* header = root->GetChild(0)->GetComponent<Button>()) scroller->RegisterScrolling(header);
        engine::Transform* holder = root->childCount() > 1 ? root->GetChild(1) : nullptr;
        int count = 0;
        for (const Challenge* challenge : entry.challenges) {
            const bool done = worldSave.completeChallenges.count(challenge->id) > 0;
            if (holder && holder->childCount() > 0)
                Challenge::CreateChallengeElement(*challenge, done, *holder->GetChild(0)->sceneObject(),
                                                  holder, true);
            if (done) ++count;
        }
        // The holder's second child came with the prefab; moved last, it stands below the
        // challenge elements added in the loop.
        if (holder && holder->childCount() > 1) holder->GetChild(1)->SetAsLastSibling();
        // Starts open for Earth alone, and there only while few challenges are done; past the
        // limit it starts folded like the others.
        const bool expanded = count <= kExpandedMaxComplete && entry.planet->codeName == "Earth";
        if (auto* move = section->GetComponent<MoveModule>()) {
            // Time and target get the same value, so the section begins at its end position with
            // no movement left to play.
            move->SetTime(expanded ? 1.0f : 0.0f);
            move->SetTargetTime(expanded ? 1.0f : 0.0f);
        }
        const int size = static_cast<int>(entry.challenges.size());
        // Gives a title such as "Earth 3/12": completed, then all of this planet's challenges.
        if (title)
            title->SetText(entry.planet->DisplayName.ToText() + " " + std::to_string(count) + "/" +
                           std::to_string(size));
        completeTotal += count;
        challengeTotal += size;
    }

    // 5.
    const std::string complete = std::to_string(completeTotal);
    const std::string total = std::to_string(challengeTotal);
    if (TextAdapter* info = challengesInfoText.Get())
        info->SetText(Texts().Challenges_Info().InjectText(complete, "complete").InjectText(total, "total"));
    if (TextAdapter* button = challengesButtonText.Get())
        button->SetText(
            Texts().Challenges_Button().InjectText(complete, "complete").InjectText(total, "total"));
}

// ---- Buttons ----

bool HubSceneManager::MustBuyFirstUnlock() {
    if (!CareerManager::IsCareerWorld()) return false;
    const CareerManager* career = CareerManager::main.Get();
    if (!career) return false;
    const CareerState& state = *career->state;
    // A single unlocked part or upgrade ends the rule for good, however much money is left. The
    // negated comparison also turns away funds that are not a number.
    if (!(state.funds > 0.0) || !state.unlocked_Parts.empty() || !state.unlocked_Upgrades.empty())
        return false;
    // Funds below every price offered now, or nothing left to offer, never shut the player in.
    const TechTree* tree = TechTree::main.Get();
    if (!tree) return false;
    for (const auto& [name, element] : tree->elements_Dictionary) {
        const I_TechTreeData* item = element ? element->asset.get() : nullptr;
        if (!item || item->IsComplete()) continue;
        const std::optional<double> price = Price(*item);
        // One item must pass all three tests: a cheap item that cannot be unlocked yet does not
        // hold the player back, nor does an open one that is too dear.
        if (price && career->CanAfford(*price) && TechTreeRules::IsUnlockable(*item)) return true;
    }
    return false;
}

// Not a silent query: each refusal also logs the message on screen, so call it when the player
// actually tries to leave.
bool HubSceneManager::RefuseLeaving() const {
    if (!MustBuyFirstUnlock()) return false;
    MsgDrawer::MainOrNone().Log(kUnlockAvailable);
    return true;
}

void HubSceneManager::OpenResearch() {
    if (BasicMenu* tab = researchTab.Get()) tab->Open();
}

void HubSceneManager::CloseResearch() {
    if (RefuseLeaving()) return;
    // Past the check, so the tab's own guard (for Escape) lets it close without a second toast.
    if (BasicMenu* tab = researchTab.Get()) tab->Close();
}

void HubSceneManager::OpenAchievements() {
    if (BasicMenu* tab = challengesTab.Get()) tab->Open();
}

void HubSceneManager::OpenAstronauts() {
    AstronautMenu::OpenMenu(nullptr, {});
}

void HubSceneManager::OpenTutorials() {
    HomeMenu::OpenTutorials_Static();
}

void HubSceneManager::EnterBuild() {
    if (RefuseLeaving()) return;
    // Saved before the loader is called, because SaveWorld does nothing once the world's paths are
    // gone.
    SaveWorld();
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadBuildScene(true);
}

void HubSceneManager::ResumeGame() {
    SaveWorld();
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadWorldScene(false);
}

bool HubSceneManager::CanResume() const {
    // The loaded save, not the folder: the flight's last write may still be on its way there.
    return worldSave.state.playerAddress != "null";
}

void HubSceneManager::ExitToMainMenu() {
    SaveWorld();
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHomeScene();
}

void HubSceneManager::OpenMenu() {
    using Icons = GameIcons::ButtonIcons;
    // The menu's callbacks hold this reference; a press that arrives after the hub is gone does
    // nothing.
    const engine::Ref<HubSceneManager> self(this);
    // Turns a member function into a callback that looks the hub up at the moment of the press.
    auto act = [self](void (HubSceneManager::*action)()) {
        return [self, action] {
            if (HubSceneManager* manager = self.Get()) (manager->*action)();
        };
    };
    std::shared_ptr<SyncerHolder> group;
    // Holds group by reference, so a button is given whatever group contains when the button is
    // made. The size sync is therefore created first and the buttons after it.
    auto button = [&group](GameIcons::Picture Icons::*icon, ButtonBuilder::TextFunction text,
                           std::function<void()> onClick) {
        return ButtonBuilder::CreateWithIcon(group, GameIcons::ButtonIcon(icon), std::move(text),
                                             std::move(onClick), CloseMode::None);
    };
    std::vector<MenuElement> elements;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(group)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    elements.push_back(MenuElementBuilder::ToElement(
        button(&Icons::cheats, TranslationState::TextOf(&Tavo_Translation::Open_Cheats_Button), [] {
            if (World::CheatsMenu* cheats = World::CheatsMenu::main.Get()) cheats->Open();
        })));
    elements.push_back(MenuElementBuilder::ToElement(
        button(&Icons::settings, TranslationState::TextOf(&Tavo_Translation::Open_Settings_Button), [] {
            if (BasicMenu* settings = Menu::settings.Get()) settings->Open();
        })));
    elements.push_back(ElementGenerator::VerticalSpace(10));
    // Read once as the menu is built and copied into the callback below, which runs when the
    // button is created.
    const bool canResume = CanResume();
    elements.push_back(MenuElementBuilder::ToElement(
        button(&Icons::resume, TranslationState::TextOf(&Tavo_Translation::Resume_Game),
               act(&HubSceneManager::ResumeGame))
            ->OnCreated([canResume](Button* created) { created->SetEnabled(canResume); })));
    elements.push_back(MenuElementBuilder::ToElement(
        button(&Icons::exit, TranslationState::TextOf(&Tavo_Translation::Exit_To_Main_Menu),
               act(&HubSceneManager::ExitToMainMenu))));
    MenuGenerator::OpenMenu(CancelButtonMode::Close, CloseMode::Current, std::move(elements));
}

}  // namespace Tavo
