/*
 * Runs the build scene from its start until the player launches or leaves. OnStart connects the
 * input screen, the shared load menu and the ten-second save, then loads the stored build before
 * asking whether to keep it. Pointer events go to the held parts, the area selection or the
 * camera, in that order of preference for a drag. Launch passes through the fuel check, the
 * collected warnings and the orientation question before GoToLaunch stores the build and changes
 * scene. LateUpdate keeps the buttons, tips and fuel popup in place, with layout redone only when
 * what it was measured from has changed. Callbacks hold a reference to the manager and test it
 * when they run.
 */
#include "src/builds/BuildSceneManager.h"

#include "src/builds/BuildStatsDrawer.h"
#include "src/tutorials/BuildTutorial.h"
#include "src/tutorials/TutorialPopup.h"
#include "src/ui/layout/LayoutGroupElement.h"
#include "src/ui/layout/SizesItself.h"
#include "src/ui/widgets/SizeClamp.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextLabel.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/SceneLoader.h"
#include "src/app/Ticker.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/career/CareerManager.h"
#include "src/sharing/DeepLinkHandler.h"
#include "src/menus/HomeMenu.h"
#include "src/app/services/RemoteConfig.h"
#include "src/sharing/SharingMenu.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/audio/MusicPlayer.h"
#include "src/builds/AreaSelect.h"
#include "src/builds/BlueprintsMenu.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildSelector.h"
#include "src/input/BasicMenu.h"
#include "src/ui/menus/SyncerHolder.h"
#include "src/builds/BuildState.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/GameInputScreen.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/input/LongClickData.h"
#include "src/input/NotStationaryData.h"
#include "src/input/ScreenManager.h"
#include "src/input/TouchDelta.h"
#include "src/input/TouchInputManager.h"
#include "src/input/ZoomData.h"
#include "src/parts/FollowPart.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/Units.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/Flow.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/HeatInfoModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/parts/rendering/PostProcessing.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/JointGroup.h"
#include "src/world/RocketManager.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world_base/WorldReference.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/AppSessions.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Tavo {
namespace {

// Looked up at each call and not kept, so text put together after a language change comes from the
// new language.
Tavo_Translation& Texts() {
    return TranslationState::current();
}

// A missing grid, a missing active grid and a missing holder all come out as null, which leaves
// callers a single case to test.
PartHolder* ActiveHolder(const BuildGrid* grid) {
    PartGrid* active = grid ? grid->activeGrid.Get() : nullptr;
    return active ? active->partsHolder.Get() : nullptr;
}

// Every run of three line breaks becomes one.
std::string CollapseTripleBreaks(std::string text) {
    // The next search starts where the last replacement was made, so the break just written counts
    // again with those after it. Five breaks become one plus two, which is again a run of three
    // and ends as one; four breaks end as two. Each pass shortens the text, so the loop ends.
    for (std::size_t at = text.find("\n\n\n"); at != std::string::npos; at = text.find("\n\n\n", at))
        text.replace(at, 3, "\n");
    return text;
}

}  // namespace

// The main set here is this class's own, beside the one BuildManager keeps. OnDestroy has to clear
// both.
void BuildSceneManager::OnCreate() {
    BuildManager::OnCreate();
    main = this;
}

void BuildSceneManager::OnStart() {
    // The build camera is the scene's one camera: pointer points are taken through it.
    if (BuildCamera* camera = buildCamera.Get())
        Cameras::ActiveCameraManager::SetCamera(camera->cameraManager.Get());
    // The load menu is shared, and its save and load pages work through whichever implementation
    // it holds. It gets the blueprints here, before OpenSaveMenu or OpenLoadMenu can be reached
    // from the build menu.
    if (LoadMenu* load = Menu::load.Get()) load->implementation = std::make_shared<BlueprintsMenu>();
    if (GameInputScreen* input = build_Input.Get()) {
        // The lambdas keep a reference, not a bare this, and look the manager up at each call. If
        // it is gone, opening or closing the input screen changes nothing.
        const engine::Ref<BuildSceneManager> self(this);
        auto show = [self](bool shown) {
            BuildSceneManager* manager = self.Get();
            if (BuildMenus* menus = manager ? manager->buildMenus.Get() : nullptr)
                menus->showBuildMenus.SetValue(shown);
        };
        // The numbers 1 and 2 tell this object's two handlers apart; they belong to different
        // events but share the owner in their keys.
        input->onOpen += engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [show] { show(true); });
        input->onClose += engine::Handler<>::Keyed(engine::HandlerKey(this, 2), [show] { show(false); });
    }
    if (ScreenManager* screens = ScreenManager::main.Get()) {
        // The stack is set by hand in the next step, so the screen manager is first told not to
        // set itself up. The build input is the screen given to it, through a function that yields
        // null once the input is gone.
        screens->selfInitialize = false;
        const engine::Ref<GameInputScreen> input = build_Input;
        screens->SetStack([input]() -> Screen* { return input.Get(); });
    }
    if (BuildGridSize* size = buildGridSize.Get()) size->Initialize();
    // OnDestroy takes this handler off again by its key, so the object and method bound here and
    // there must stay the same.
    if (Ticker* ticker = Ticker::main.Get())
        ticker->on_10000Ms += engine::Handler<>::Bind(this, &BuildSceneManager::SaveEveryTenSeconds);
    if (PostProcessing* grading = postProcessing.Get()) grading->SetSpaceCenterAmbient();
    if (GameInputScreen* input = build_Input.Get()) {
        const engine::Ref<BuildSceneManager> self(this);
        // These callbacks are assigned, not added as with onOpen, so assigning one of them
        // elsewhere would replace the manager's.
        input->onInputStart = [self](const InputStartData& d) {
            if (self) self->OnInputStart(d);
        };
        input->onNotStationary = [self](const NotStationaryData& d) {
            if (self) self->OnNotStationary(d);
        };
        input->onInputEnd = [self](const InputEndData& d) {
            if (self) self->OnInputEnd(d);
        };
        input->onTouchLongClick = [self](const LongClickData& d) {
            if (self) self->OnLongClick(d);
        };
        input->onZoom = [self](const ZoomData& d) {
            if (self) self->OnZoom(d);
        };
        input->onDrag = [self](const TouchDelta& d) {
            if (self) self->OnDrag(d);
        };
    }
    // Must come before AskBuildNew, which looks at the parts on the active grid to decide whether
    // there is a build to ask about.
    if (BuildState* state = BuildState::main.Get()) state->LoadPersistent();
    // The popup starts hidden with its whole object inactive; Launch activates the object again
    // when an engine lacks fuel.
    if (PopupAnimation* popup = noFuelSourcePopup.Get()) popup->sceneObject()->SetActive(false);
    AskBuildNew();
    if (MusicPlayer* player = music.Get()) player->StartPlaying(3);
}

void BuildSceneManager::OnDestroy() {
    // Binding the same object and method again gives the key under which OnStart added the
    // handler, so the handler itself need not be stored.
    if (Ticker* ticker = Ticker::main.Get())
        ticker->on_10000Ms -= engine::Handler<>::Bind(this, &BuildSceneManager::SaveEveryTenSeconds).key();
    // Compared first, because another manager may have put itself here by now, and clearing
    // without the test would lose it. The base's main is treated the same way.
    if (main.Get() == this) main = nullptr;
    if (BuildManager::main.Get() == this) BuildManager::main = nullptr;
    BuildManager::OnDestroy();
}

// Runs from the ticker while the scene is open. The exits and the launch store the build through
// UpdatePersistent instead.
void BuildSceneManager::SaveEveryTenSeconds() {
    if (BuildState* state = BuildState::main.Get()) state->UpdatePersistent_NoCache();
}

// The question appears only if the loader asked for it, the active grid has parts and no deep link
// is held as loaded or moved. In every other case building begins at once with the build as
// loaded.
void BuildSceneManager::AskBuildNew() {
    const SceneLoader* loader = Base::sceneLoader.Get();
    const bool ask =
        loader && loader->sceneSettings.askBuildNew &&
        !PartGrid::PartsOf(buildGrid ? buildGrid->activeGrid : engine::Ref<PartGrid>{}).empty() &&
        !DeepLinkHandler::HasLink(DeepLinkHandler::deeplinkUrl_Loaded) &&
        !DeepLinkHandler::HasLink(DeepLinkHandler::deeplinkUrl_Moved);
    if (!ask) {
        BeginBuilding(nullptr);
        return;
    }
    using Icons = GameIcons::ButtonIcons;
    const engine::Ref<BuildSceneManager> self(this);
    std::shared_ptr<SyncerHolder> syncer;
    std::vector<MenuElement> elements;
    // The sync element is handed the still empty holder with which the buttons below are created,
    // so it has to be made before them. Sharing the holder gives both buttons the width of the
    // wider one.
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::CreateWithIcon(
        syncer, GameIcons::ButtonIcon(&Icons::newRocket),
        TranslationState::TextOf(&Tavo_Translation::Build_New_Rocket),
        [self] {
            // The clearing is passed along as the action, so it is done before BeginBuilding
            // initializes the tips.
            if (self)
                self->BeginBuilding([] {
                    if (BuildState* state = BuildState::main.Get()) state->Clear(false);
                });
        },
        CloseMode::Stack)));
    elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::CreateWithIcon(
        syncer, GameIcons::ButtonIcon(&Icons::resume),
        TranslationState::TextOf(&Tavo_Translation::Expand_Last_Rocket),
        [self] {
            if (self) self->BeginBuilding(nullptr);
        },
        CloseMode::Stack)));
    // No cancel button is asked for, since both answers lead to BeginBuilding and leaving without
    // one would skip the tips' start.
    MenuGenerator::OpenMenu(CancelButtonMode::None, CloseMode::Stack, std::move(elements));
}

// The action may be empty, which means the build is kept as it is. It runs first, so the tips
// start with the build the player chose.
void BuildSceneManager::BeginBuilding(const std::function<void()>& action) {
    if (action) action();
    if (BuildTutorialPopups* tips = BuildTutorialPopups::main.Get()) tips->Initialize();
}

// ---- The main menu ----

std::vector<MenuElement> BuildSceneManager::MenuElements() {
    using Icons = GameIcons::ButtonIcons;
    const engine::Ref<BuildSceneManager> self(this);
    // Turns a method of the manager into a click handler. The manager is looked up at the click
    // and not when the menu is made, so a click after it is gone does nothing.
    auto act = [self](void (BuildSceneManager::*action)()) {
        return [self, action] {
            if (BuildSceneManager* manager = self.Get()) (manager->*action)();
        };
    };
    auto button = [](const std::shared_ptr<SyncerHolder>& syncer, GameIcons::Picture Icons::*icon,
                     ButtonBuilder::TextFunction text, std::function<void()> onClick, CloseMode closeMode) {
        return ButtonBuilder::CreateWithIcon(syncer, GameIcons::ButtonIcon(icon), std::move(text),
                                             std::move(onClick), closeMode);
    };

    std::vector<MenuElement> elements;
    // Two holders keep two widths apart: one for the buttons that stand two to a row, one for
    // those that have a row to themselves. With one holder, the longest label of either kind would
    // set the width of all.
    std::shared_ptr<SyncerHolder> paired;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(paired)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    std::shared_ptr<SyncerHolder> single;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(single)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));

    elements.push_back(ElementGenerator::VerticalSpace(10));
    elements.push_back(ElementGenerator::DefaultHorizontalGroup(
        {MenuElementBuilder::ToElement(button(paired, &Icons::save,
                                              TranslationState::TextOf(&Tavo_Translation::Save_Blueprint),
                                              act(&BuildSceneManager::OpenSaveMenu), CloseMode::None)),
         MenuElementBuilder::ToElement(button(paired, &Icons::load,
                                              TranslationState::TextOf(&Tavo_Translation::Load_Blueprint),
                                              act(&BuildSceneManager::OpenLoadMenu), CloseMode::None))}));
    elements.push_back(ElementGenerator::VerticalSpace(10));
    elements.push_back(ElementGenerator::DefaultHorizontalGroup(
        {MenuElementBuilder::ToElement(button(
             paired, &Icons::moveRocket, TranslationState::TextOf(&Tavo_Translation::Move_Rocket_Button),
             act(&BuildSceneManager::SelectAllActiveParts), CloseMode::Current)),
         MenuElementBuilder::ToElement(button(paired, &Icons::clear,
                                              TranslationState::TextOf(&Tavo_Translation::Clear_Confirm),
                                              act(&BuildSceneManager::AskClear), CloseMode::Current))}));
    // Both entries are on unless the remote configuration turns them off. The wide space belongs
    // to them and is added once if either is shown; with both off, the share button follows the
    // clear row after the ordinary space of 10.
    const bool examples = RemoteConfig::GetBool("Example_Rockets", true);
    const bool videos = RemoteConfig::GetBool("Video_Tutorials", true);
    if (examples || videos) elements.push_back(ElementGenerator::VerticalSpace(25));
    if (examples)
        elements.push_back(MenuElementBuilder::ToElement(
            button(single, &Icons::exampleRockets,
                   TranslationState::TextOf(&Tavo_Translation::Example_Rockets_OpenMenu),
                   act(&BuildSceneManager::OpenExampleRocketsMenu), CloseMode::None)));
    if (videos)
        elements.push_back(MenuElementBuilder::ToElement(button(
            single, &Icons::videoTutorials,
            TranslationState::TextOf(&Tavo_Translation::Video_Tutorials_OpenButton),
            [] { HomeMenu::OpenTutorials_Static(); }, CloseMode::None)));
    elements.push_back(ElementGenerator::VerticalSpace(10));
    elements.push_back(MenuElementBuilder::ToElement(
        button(single, &Icons::shareRocket, TranslationState::TextOf(&Tavo_Translation::Share_Button),
               act(&BuildSceneManager::UploadPC), CloseMode::Current)));
    elements.push_back(ElementGenerator::VerticalSpace(10));
    elements.push_back(MenuElementBuilder::ToElement(button(
        single, &Icons::cheats, TranslationState::TextOf(&Tavo_Translation::Open_Cheats_Button),
        [] {
            if (World::CheatsMenu* cheats = World::CheatsMenu::main.Get()) cheats->Open();
        },
        CloseMode::None)));
    elements.push_back(MenuElementBuilder::ToElement(button(
        single, &Icons::settings, TranslationState::TextOf(&Tavo_Translation::Open_Settings_Button),
        [] {
            if (BasicMenu* settings = Menu::settings.Get()) settings->Open();
        },
        CloseMode::None)));
    elements.push_back(ElementGenerator::VerticalSpace(10));
    const WorldBaseManager* world = Base::worldBase.Get();
    // Read once while the elements are made and captured by value, so an open menu keeps the
    // answer it was built with. A missing world base or missing paths count as nothing to resume.
    const bool canResume = world && world->paths && world->paths->HasPlayer();
    // The button does not exist yet when the element is described, so its state is set in the
    // creation callback. Without a saved player it stays visible but disabled.
    elements.push_back(MenuElementBuilder::ToElement(
        button(single, &Icons::exit_Resume, TranslationState::TextOf(&Tavo_Translation::Resume_Game),
               act(&BuildSceneManager::ResumeGame), CloseMode::None)
            ->OnCreated([canResume](Button* created) { created->SetEnabled(canResume); })));
    elements.push_back(MenuElementBuilder::ToElement(
        button(single, &Icons::exit, TranslationState::TextOf(&Tavo_Translation::Exit_To_Space_Center),
               act(&BuildSceneManager::ExitToSpaceCenter), CloseMode::None)));
    return elements;
}

// The elements are made anew at each opening, so the remote switches and the resume button's state
// are current every time.
void BuildSceneManager::OpenMenu() {
    MenuGenerator::OpenMenu(CancelButtonMode::Close, CloseMode::Current, MenuElements());
}

void BuildSceneManager::OpenSaveMenu() {
    if (LoadMenu* load = Menu::load.Get()) load->OpenSaveMenu(CloseMode::Current);
}

void BuildSceneManager::OpenLoadMenu() {
    if (LoadMenu* load = Menu::load.Get()) load->Open();
}

void BuildSceneManager::AskClear() {
    MenuGenerator::OpenConfirmation(CloseMode::Stack,
                                    TranslationState::TextOf(&Tavo_Translation::Clear_Warning),
                                    TranslationState::TextOf(&Tavo_Translation::Clear_Confirm), [] {
                                        // The undo step is opened before the build changes. The
                                        // other way round, the clearing would fall outside the
                                        // step meant to take it back.
                                        if (UndoManager* undo = UndoManager::main.Get())
                                            undo->CreateNewStep("Clear");
                                        if (BuildState* state = BuildState::main.Get()) state->Clear(true);
                                    });
}

void BuildSceneManager::ToggleStagingMode() {
    BuildMenus* menus = buildMenus.Get();
    if (!menus) return;
    // Read before the switch, because the step names the change about to be made: a mode that is
    // on is recorded as closing, one that is off as opening. Without the menus neither a step nor
    // a change is made.
    const bool on = menus->stagingMode.Value();
    if (UndoManager* undo = UndoManager::main.Get())
        undo->RecordOtherStep(on ? UndoManager::OtherActionType::CloseStaging
                                 : UndoManager::OtherActionType::OpenStaging);
    menus->stagingMode.SetValue(!on);
}

// The flag lives in the manager and the two objects on the button only mirror it, one being active
// exactly when the other is not. Switching symmetry off also marks the feature as used, so either
// press counts for the tips. No undo step is recorded, unlike for staging.
void BuildSceneManager::ToggleSymmetryMode() {
    symmetryMode = !symmetryMode;
    if (BuildMenus* menus = buildMenus.Get()) {
        if (engine::SceneObject* enabled = menus->symmetryEnabled.Get()) enabled->SetActive(symmetryMode);
        if (engine::SceneObject* disabled = menus->symmetryDisabled.Get()) disabled->SetActive(!symmetryMode);
    }
    MsgDrawer::MainOrNone().Log(symmetryMode ? Texts().Symmetry_On().ToText()
                                             : Texts().Symmetry_Off().ToText());
    BuildTutorialPopups::MarkUsed(BuildFeature::Symmetry, true);
}

void BuildSceneManager::UploadPC() {
    // The scene's own sharing menu is preferred, and the shared one stands in where none is set.
    if (SharingMenu* sharing = downloadMenu ? downloadMenu.Get() : SharingMenu::main.Get())
        sharing->UploadRocket();
}

// Moves nothing by itself: it hands the selector every part of the active grid, so that they can
// be moved together. An empty active grid reference is fine, as PartsOf takes one in AskBuildNew
// too.
void BuildSceneManager::SelectAllActiveParts() {
    BuildSelector* selection = selector.Get();
    if (!selection || !buildGrid) return;
    selection->Select(PartGrid::PartsOf(buildGrid->activeGrid));
}

void BuildSceneManager::OpenExampleRocketsMenu() {
    const engine::Ref<BuildSceneManager> self(this);
    std::shared_ptr<SyncerHolder> syncer;
    std::vector<MenuElement> elements;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    for (std::size_t i = 0; i < exampleRockets.size(); ++i) {
        // Copied into the label function, which may be asked after this loop has ended. The text
        // is looked up when asked for, and a name without a translation field is shown as it is
        // written.
        const TranslationVariable name = exampleRockets[i].rocketName;
        elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::CreateWithIcon(
            syncer, nullptr,
            [name] {
                const TranslationField* field = name.Field();
                return field ? field->ToText() : name.TranslatableName;
            },
            [self, i] {
                // The click carries an index and not a pointer, and checks it against the list as
                // it is then. If the list has become shorter or been refilled while the menu is
                // open, no stale entry is touched.
                if (BuildSceneManager* manager = self.Get(); manager && i < manager->exampleRockets.size())
                    manager->LoadExampleRocket(manager->exampleRockets[i]);
            },
            CloseMode::Stack)));
    }
    MenuGenerator::OpenMenu(CancelButtonMode::Close, CloseMode::Stack, std::move(elements));
}

// The text is read in full before anything is changed. A rocket that fails to read therefore
// leaves neither an altered build nor an empty undo step behind.
void BuildSceneManager::LoadExampleRocket(const ExampleRocket& rocket) {
    std::optional<Blueprint> blueprint;
    // A failed read arrives as an exception. It is caught here, so the blueprint stays empty and
    // the player gets a message below while the details go to the log.
    try {
        blueprint = JsonFiles::FromJson<Blueprint>(rocket.json);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Build scene: an example rocket does not read: ") + error.what());
    }
    if (!blueprint) {
        // The build stays as it was; the player hears why nothing changed.
        const std::string message = Texts()
                                        .Load_Failed()
                                        .Inject(Texts().Blueprint(), "filetype")
                                        .InjectText(rocket.rocketName.TranslatableName, "filepath");
        MessageMenu::ReadOrNone().Log(message);
        return;
    }
    // Opened only now that there is a blueprint to load, and before LoadBlueprint replaces the
    // parts, so that the loading belongs to this step.
    if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("Load example rocket");
    if (BuildState* state = BuildState::main.Get())
        state->LoadBlueprint(*blueprint, MessageMenu::ReadOrNone(), false, true, {0, 0}, nullptr);
}

// ---- Exits ----

void BuildSceneManager::ResumeGame() {
    // Stored before the next scene is asked for, while this scene's build state can still be read.
    // The other exits and the launch keep the same order.
    if (BuildState* state = BuildState::main.Get()) state->UpdatePersistent(false);
    // False goes back to the world as it was; GoToLaunch passes true to bring the rocket in.
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadWorldScene(false);
}

void BuildSceneManager::ExitToSpaceCenter() {
    if (BuildState* state = BuildState::main.Get()) state->UpdatePersistent(false);
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHubScene();
}

void BuildSceneManager::ExitToHome() {
    if (BuildState* state = BuildState::main.Get()) state->UpdatePersistent(false);
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHomeScene();
}

// The flag only affects how the build is stored: false keeps the rotation the player chose, true
// resets it. The world scene then loads the same way in both cases.
void BuildSceneManager::GoToLaunch(bool resetRotation) {
    if (BuildState* state = BuildState::main.Get()) state->UpdatePersistent(resetRotation);
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadWorldScene(true);
}

// ---- Launch checks ----

Part* BuildSceneManager::FindEngineWithoutFuelSource(const std::vector<Part*>& parts) {
    // The joints are worked out for this check alone, then the parts are split into connected
    // groups. A tank counts only inside the engine's own group: with two separate rockets on the
    // grid, a full tank in one does not make up for a missing tank in the other.
    const JointGroup rocket(RocketManager::GenerateJoints(parts), parts);
    for (const JointGroup& group : rocket.SplitIntoGroups())
        for (Part* part : group.parts)
            for (EngineModule* engineModule : part->GetModules<EngineModule>()) {
                FlowModule* source = engineModule->source.Get();
                // An engine with no flow module has no sources to examine, so it is passed over
                // and not reported.
                if (!source) continue;
                // Only flows that look for fuel through touching surfaces are judged. One such
                // flow without a connected tank is enough to report the part, even if the engine's
                // other flows have theirs.
                for (const Flow& flow : source->sources)
                    if (flow.sourceSearchMode == SourceSearchMode::Surfaces &&
                        flow.GetConnectedTanks(group, *part, true).empty())
                        return part;
            }
    // Null means that nothing needs to be reported, which is also the answer for an empty list of
    // parts.
    return nullptr;
}

void BuildSceneManager::AddWarning(std::string_view warning) {
    // The title is written together with the first warning, so an empty string still means no
    // warnings, which Launch relies on. Two warnings A and B give the title, a blank line, "- A",
    // a blank line and "- B".
    warnings_ += warnings_.empty() ? Texts().Warnings_Title().ToText() + "\n\n" : std::string("\n\n");
    warnings_ += "- ";
    warnings_ += warning;
}

// The label says launch anyway only while the fuel popup is up, when another press skips the fuel
// check. HideNoFuelSourcePopup puts the usual label back.
void BuildSceneManager::SetLaunchText(bool launchAnyway) {
    Button* button = launchButton.Get();
    TextAdapter* text = button ? button->sceneObject()->GetComponentInChildren<TextAdapter>(true) : nullptr;
    if (text)
        text->SetText(launchAnyway ? Texts().Launch_Anyway_Button().ToText()
                                   : Texts().Launch_Button().ToText());
}

void BuildSceneManager::HideNoFuelSourcePopup() {
    if (PopupAnimation* popup = noFuelSourcePopup.Get()) popup->Disable();
    // The stored position doubles as the sign that the player has been told. Clearing it stops
    // LateUpdate from moving the popup and makes the next launch check the fuel again.
    noFuelSourcePosition.reset();
    SetLaunchText(false);
}

void BuildSceneManager::Launch() {
    // Without an active holder the rocket is null and the list of parts is empty. The checks below
    // then treat it as a build with nothing on it and warn about control and parachute.
    PartHolder* rocket = ActiveHolder(buildGrid.Get());
    const std::vector<Part*> parts = rocket ? rocket->parts : std::vector<Part*>{};
    const bool astronauts = !World::BuildFeatureFlags::DisableAstronauts;

    // Has to come before hasControl is read further down, so that the control check is made with
    // the crew requirement in force.
    if (astronauts && rocket)
        for (CrewModule* crew : rocket->GetModules<CrewModule>()) crew->needsCrewForControl.SetValue(true);

    // Skipped while the popup is up, which is how a second press gets past it, and for builds of
    // kFuelCheckPartLimit parts or more, since the check generates joints for the whole build.
    if (!noFuelSourcePosition && static_cast<int>(parts.size()) < kFuelCheckPartLimit)
        if (Part* unfed = FindEngineWithoutFuelSource(parts)) {
            const engine::Vector2 at = unfed->transform()->position().XY();
            if (PopupAnimation* popup = noFuelSourcePopup.Get()) popup->sceneObject()->SetActive(true);
            noFuelSourcePosition = at;
            // Called by hand so that the popup, activated just above, is placed in this frame and
            // does not first appear at an old position. The fuel position must be set before, or
            // LateUpdate returns without moving it.
            LateUpdate();
            SetLaunchText(true);
            // The centring comes first and the distance is read after it, so the extra unit adds
            // to whatever view the centring gave: a distance of 8 becomes 9.
            if (BuildState* state = BuildState::main.Get()) state->CenterCameraOnParts({unfed});
            if (BuildCamera* camera = buildCamera.Get())
                camera->SetCameraDistance(camera->CameraDistance() + 1.0f);
            // Real time: a menu opened meanwhile pauses scaled time.
            const std::uint64_t showing = ++popupShowing_;
            // The number ties the wait to one showing. If popup 1 is hidden and popup 2 appears
            // before the first wait ends, the first routine finds 2 where it expects 1 and leaves
            // the new popup its full time. The reference and the number are passed as parameters
            // because a coroutine keeps copies of those, while a lambda's captures would die with
            // the temporary lambda at the first suspension.
            StartRoutine([](engine::Ref<BuildSceneManager> self, std::uint64_t id) -> engine::Routine {
                co_await engine::RealSeconds{kNoFuelPopupSeconds};
                // The manager may have been destroyed during the wait, so the reference is tested
                // before any member is read.
                if (self && self->popupShowing_ == id && self->noFuelSourcePosition)
                    self->HideNoFuelSourcePopup();
            }(engine::Ref<BuildSceneManager>(this), showing));
            // This press ends here. A press while the popup is still up goes on to the warnings
            // below.
            return;
        }

    // The text is a member that AddWarning appends to, so what an earlier press collected has to
    // go first.
    warnings_.clear();
    bool hasControl = false;
    if (rocket)
        for (ControlModule* control : rocket->GetModules<ControlModule>())
            if (control->hasControl.Value()) hasControl = true;
    // One control module that has control is enough. Where there is none, a rocket with a crew
    // module is told it lacks crew, if astronauts are enabled; any other is told it lacks a
    // capsule.
    if (!hasControl) {
        const bool crewed = rocket && rocket->HasModule<CrewModule>();
        AddWarning(astronauts && crewed ? Texts().Mission_Crew().ToText()
                                        : Texts().Missing_Capsule().ToText());
    }
    if (!rocket || !rocket->HasModule<ParachuteModule>()) AddWarning(Texts().Missing_Parachute().ToText());
    // Given only where the career offers heat shields and from the second app session on, so a
    // player's first session is spared this warning.
    if ((!rocket || !rocket->HasModule<HeatInfoModule>()) &&
        CareerManager::FeatureAvailable(CareerState::heatShieldFeature) && engine::AppSessions::Count() >= 2)
        AddWarning(Texts().Missing_Heat_Shield().ToText());

    BuildMenus* menus = buildMenus.Get();
    if (BuildStatsDrawer* stats = menus ? menus->statsDrawer.Get() : nullptr) {
        // A part dropped this frame still counts.
        if (stats->enabled()) {
            stats->SetEnabled(false);
            stats->UpdateStats();
        }
        // Below 1 the thrust is less than the weight and the rocket cannot lift off; exactly 1.0
        // gives no warning. Without a statistics drawer this check is left out.
        if (stats->TWR < 1.0f) {
            std::string heavy = Texts().Too_Heavy().ToText();
            // Replaces every occurrence and goes on searching after the inserted value, so a value
            // that happened to contain the name could not keep the loop running.
            const auto replace = [&heavy](std::string_view name, const std::string& value) {
                for (std::size_t at = heavy.find(name); at != std::string::npos;
                     at = heavy.find(name, at + value.size()))
                    heavy.replace(at, name.size(), value);
            };
            replace("%mass%", Units::FormatMass(stats->mass, false, 2));
            replace("%thrust%", Units::FormatThrust(stats->thrust));
            AddWarning(CollapseTripleBreaks(heavy));
        }
    }

    // With nothing to warn about, the player goes straight to the orientation question, with no
    // confirmation in between.
    if (warnings_.empty()) {
        ConfirmOrientationAndLaunch();
        return;
    }
    const engine::Ref<BuildSceneManager> self(this);
    // The menu asks for its text through a function. The copy keeps an open confirmation unchanged
    // even if warnings_ is cleared and filled again meanwhile.
    const std::string text = warnings_;
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [text] { return text; },
        TranslationState::TextOf(&Tavo_Translation::Launch_Anyway_Button),
        [self] {
            if (self) self->ConfirmOrientationAndLaunch();
        });
}

void BuildSceneManager::ConfirmOrientationAndLaunch() {
    const BuildOrientation* orientation = BuildOrientation::main.Get();
    // An upright build, or a scene without an orientation object, launches without a question.
    if (!orientation || orientation->rotation == 0.0f) {
        GoToLaunch(false);
        return;
    }
    const engine::Ref<BuildSceneManager> self(this);
    // Both answers launch. The first keeps the rotation as built, the second resets it on the way
    // out through GoToLaunch(true).
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, TranslationState::TextOf(&Tavo_Translation::Launch_Horizontally_Ask),
        TranslationState::TextOf(&Tavo_Translation::Launch_Horizontally_Confirm),
        [self] {
            if (self) self->GoToLaunch(false);
        },
        TranslationState::TextOf(&Tavo_Translation::Launch_Vertically_Confirm),
        [self] {
            if (self) self->GoToLaunch(true);
        });
}

// On phones taller than 16:9 the room between the menu button and the picker is narrower than the launch
// button: it narrows to that room, checked again whenever the screen changes width.
void BuildSceneManager::KeepLaunchClearOfMenu() {
    constexpr float kGap = 24.0f;
    Button* launch = launchButton.Get();
    Button* menu = menuButton.Get();
    engine::RectTransform* launchRect = launch ? engine::RectTransform::Of(launch->transform()) : nullptr;
    engine::RectTransform* menuRect = menu ? engine::RectTransform::Of(menu->transform()) : nullptr;
    engine::RectTransform* screen =
        launchRect ? engine::RectTransform::Of(launch->transform()->parent()) : nullptr;
    // The launch button needs no test of its own here: screen is null whenever launchRect is.
    if (!menuRect || !screen) return;
    const float width = screen->rect().width;
    // This runs every frame, so the remaining work is skipped until the width differs from the one
    // last handled.
    if (width == launchPlacedForWidth_) return;
    launchPlacedForWidth_ = width;
    // Taken once, before the first narrowing. Read again later, it would give the narrowed width,
    // and the button could not grow back on a wider screen.
    if (launchFullWidth_ <= 0) launchFullWidth_ = launchRect->sizeDelta().x;
    // Both buttons hang from the top corners by their outer edges.
    const float menuRight = menuRect->anchoredPosition().x + menuRect->sizeDelta().x;
    // The launch button's offset counts from the right edge, so it is added to the screen width:
    // at 800 wide with an offset of -200, its right edge is at 600.
    const float launchRight = width + launchRect->anchoredPosition().x;
    // With that edge at 600, the menu button ending at 300 and a full width of 320, the room is
    // 600 - 300 - 24 = 276. On a screen of 1000 it would be 476 and is held to 320. The lower
    // bound keeps an overlap from giving a negative width.
    const float room = std::clamp(launchRight - menuRight - kGap, 0.0f, launchFullWidth_);
    launchRect->SetSizeDelta({room, launchRect->sizeDelta().y});
}

// The undo, redo, symmetry and staging buttons stand in one column: each as wide as the widest label
// needs, so a language with a longer label widens them all, in the frame it changes.
void BuildSceneManager::KeepLeftColumnOneWidth() {
    const Button* menu = menuButton.Get();
    engine::SceneObject* ui = menu ? menu->transform()->parent()->sceneObject() : nullptr;
    if (!ui) return;
    // The arrays have room for exactly the four names listed below; another name needs larger
    // arrays.
    SizeClamp* clamps[4] = {};
    engine::SceneObject* buttons[4] = {};
    float widest = 0.0f;
    int count = 0;
    for (const char* name : {"Undo Button", "Redo Button", "Symmetry Button", "Staging Button"}) {
        engine::SceneObject* button = ui->Find(name);
        SizeClamp* clamp = button ? button->GetComponent<SizeClamp>() : nullptr;
        const auto* row = button ? button->GetComponent<LayoutGroupElement>() : nullptr;
        const engine::SceneObject* text = button ? button->Find("Text") : nullptr;
        const auto* label = text ? text->GetComponent<engine::TextLabel>() : nullptr;
        // A button without all three pieces is left out, and the others fill the arrays from the
        // front, so the first count entries are the valid ones.
        if (!clamp || !row || !label) continue;
        const float padding = row->padding.left + row->padding.right;
        // Measured from the label and not from the button's present width, so the column can also
        // shrink when a language has shorter labels. Rounding up keeps the text from missing a
        // fraction of a unit: 101.3 plus a padding of 24 gives 126.
        float width = std::ceil(label->preferredWidth() + padding);
        if (clamp->maxWidth.enabled) width = std::min(width, clamp->maxWidth.value);
        widest = std::max(widest, width);
        clamps[count] = clamp;
        buttons[count++] = button;
    }
    // The labels are measured every frame, but the buttons are laid out again only when the widest
    // one has changed.
    if (count == 0 || widest == leftColumnWidth_) return;
    leftColumnWidth_ = widest;
    for (int i = 0; i < count; ++i) {
        // The common width is set as a minimum, which brings the narrower buttons up to it. Sizing
        // them at once makes the new width readable to KeepTipsClear, which runs next in the same
        // frame.
        clamps[i]->minWidth.SetValue(widest);
        SizesItself::SizeAllNow(*buttons[i], sizedNow_);
    }
}

namespace {

// A rectangle's corners on the screen.
engine::Rect OnScreen(const engine::RectTransform& rect) {
    // Corners 0 and 2 lie opposite each other, lower left and upper right, which is enough for a
    // rectangle that is not rotated.
    const auto corners = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// The comparisons are strict, so rectangles that only share an edge do not meet: one that ends at
// x = 100 and one that begins there are clear of each other.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// What the build tips keep clear of besides the buttons, on the screen: the first visit's hint about room,
// the part hints beside the picker and the statistics' text, while shown.
void BuildSceneManager::FindTipObstacles(std::vector<engine::Rect>& found) {
    // The caller's list is emptied and filled again, in the same order each time. KeepTipsClear
    // compares it with the previous list as a whole, so a varying order would look like a change.
    found.clear();
    // The search covers the whole scene tree, so it is made only while no tutorial is held; once
    // found, the reference is reused.
    if (!tutorial_) tutorial_ = transform()->root()->sceneObject()->GetComponentInChildren<BuildTutorial>(true);
    if (const BuildTutorial* tutorial = tutorial_.Get()) {
        for (const engine::Ref<engine::SceneObject>* hint :
             {&tutorial->infiniteArea, &tutorial->capsulePopup, &tutorial->enginePopup, &tutorial->fuelTankPopup,
              &tutorial->separatorPopup, &tutorial->parachutePopup, &tutorial->descriptionPopup})
            if (const engine::SceneObject* popup = hint->Get(); popup && popup->activeInHierarchy())
                if (const engine::RectTransform* box = TutorialPopup::Box(*popup)) found.push_back(OnScreen(*box));
    }
    const BuildMenus* menus = buildMenus.Get();
    const BuildStatsDrawer* drawer = menus ? menus->statsDrawer.Get() : nullptr;
    if (const engine::TextLabel* stats = drawer ? drawer->stats.Get() : nullptr;
        stats && stats->sceneObject()->activeInHierarchy()) {
        // The area the text really covers is used and not its box, so empty space in the box does
        // not push the tips away. It is in the label's own coordinates, hence both corners are
        // transformed to match the hints' rectangles.
        const engine::Rect drawn = stats->drawnRect();
        const engine::Vector3 low = stats->transform()->TransformPoint({drawn.xMin(), drawn.yMin(), 0.0f});
        const engine::Vector3 high = stats->transform()->TransformPoint({drawn.xMax(), drawn.yMax(), 0.0f});
        found.push_back(engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y));
    }
}

// The build tips stand in the bottom row between the undo column and the selection's column where it is
// wide enough (landscape); elsewhere they keep the scene's place on the left above the skin menus, which a
// short landscape screen would have no room for. Where that place meets a hint or the statistics, they
// narrow into the bottom row instead, while it takes a readable tip.
void BuildSceneManager::KeepTipsClear() {
    constexpr float kGap = 16.0f;
    constexpr float kMinTipWidth = 240.0f;  // narrower, the tip's few words would stand one to a line
    const BuildTutorialPopups* tips = BuildTutorialPopups::main.Get();
    const BuildMenus* menus = BuildState::main ? BuildState::main->buildMenus.Get() : nullptr;
    if (!tips || tips->popups.empty() || !menus || !menus->selectMenu) return;
    // The first tip's parent stands for all of them: the places worked out below are measured in
    // that parent's rectangle.
    const PopupAnimation* first = tips->popups.front().popup.Get();
    engine::Transform* ui = first ? first->transform()->parent() : nullptr;
    const engine::RectTransform* screen = ui ? engine::RectTransform::Of(ui) : nullptr;
    const engine::RectTransform* column = engine::RectTransform::Of(menus->selectMenu->transform());
    if (!screen || !column) return;
    const engine::Vector2 size = screen->rect().size();
    // The left column's buttons hang from the lower-left corner by their lower-left corners.
    float leftColumnRight = 0;
    // Starts at the top of the screen so that the first button found lowers it. It ends as the
    // lower edge of the lowest button, on which the tips of the bottom row stand.
    float leftColumnBottom = size.y;
    for (const char* name : {"Undo Button", "Redo Button", "Symmetry Button", "Staging Button"})
        if (const engine::SceneObject* button = ui->sceneObject()->Find(name))
            if (const engine::RectTransform* rect = engine::RectTransform::Of(button->transform())) {
                leftColumnRight = std::max(leftColumnRight, rect->anchoredPosition().x + rect->sizeDelta().x);
                leftColumnBottom = std::min(leftColumnBottom, rect->anchoredPosition().y);
            }
    // The selection's column hangs from the lower-right corner by its lower-right corner.
    const float columnLeft = size.x + column->anchoredPosition().x - column->rect().width;
    // Gathered before the comparison below, because a hint that appears or goes away must place
    // the tips again even when no width has changed.
    FindTipObstacles(tipObstacles_);
    // The buttons fit their labels, which may happen after the first look or with a new language; hints
    // come and go.
    const TipsPlace place{size, leftColumnRight, columnLeft};
    // Both the measured place and the obstacles have to be the same for the work to be skipped.
    // They are stored right after, so the next frame compares with what was last acted on.
    if (place == tipsPlacedFor_ && tipObstacles_ == tipsPlacedAround_) return;
    tipsPlacedFor_ = place;
    tipsPlacedAround_ = tipObstacles_;
    // One gap is kept on each side: between a left column ending at 160 and a right one starting
    // at 900, the room is 740 - 32 = 708.
    const float room = columnLeft - leftColumnRight - 2 * kGap;
    const engine::Rect local = screen->rect();
    for (const BuildTutorialPopups::Popup& entry : tips->popups) {
        engine::RectTransform* rect =
            entry.popup ? engine::RectTransform::Of(entry.popup->transform()) : nullptr;
        if (!rect) continue;
        engine::SceneObject* label = entry.popup->sceneObject()->Find("Text");
        engine::RectTransform* text = label ? engine::RectTransform::Of(label->transform()) : nullptr;
        // A negative x marks the scene's place as not yet read. It has to be read before the first
        // tip is moved or narrowed below, as afterwards the tip no longer shows it. The text inset
        // is what the tip is wider than its text, for instance 320 - 296 = 24, and is kept at any
        // width.
        if (tipsLeftPlace_.x < 0) {
            tipsLeftPlace_ = rect->anchoredPosition();
            tipsFullWidth_ = rect->sizeDelta().x;
            tipsTextInset_ = text ? tipsFullWidth_ - text->sizeDelta().x : 0;
        }
        // The left place as drawn on the screen at the tip's full width.
        const float height = rect->rect().height;
        // The place is an offset from the parent's lower-left corner, so that corner is added
        // before the transform. The result is in the same screen coordinates as the obstacles.
        const engine::Vector3 low = ui->TransformPoint(
            {local.xMin() + tipsLeftPlace_.x, local.yMin() + tipsLeftPlace_.y, 0.0f});
        const engine::Vector3 high = ui->TransformPoint({local.xMin() + tipsLeftPlace_.x + tipsFullWidth_,
                                                         local.yMin() + tipsLeftPlace_.y + height, 0.0f});
        const engine::Rect left = engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
        const bool leftMeets = std::any_of(tipObstacles_.begin(), tipObstacles_.end(),
                                           [&](const engine::Rect& other) { return Meet(left, other); });
        // For a full width of 320: a room of 708 keeps 320; a room of 280 gives 280 if the left
        // place meets an obstacle and 320 if it does not; a room of 200 gives 320 either way,
        // being too narrow to read.
        const float width = room >= tipsFullWidth_                 ? tipsFullWidth_
                            : leftMeets && room >= kMinTipWidth ? room
                                                                : tipsFullWidth_;
        // True for the full width that fits and for the narrowed tip, which is exactly as wide as
        // the room. Otherwise the tip is wider than the room and takes the left place.
        const bool bottomRow = room >= width;
        // Differences under half a unit are ignored, so rounding does not cause the tip to be laid
        // out again.
        if (std::abs(rect->sizeDelta().x - width) >= 0.5f) {
            rect->SetSizeDelta({width, rect->sizeDelta().y});
            // The text follows the tip's width less the inset, so the margins around it stay the
            // same when the tip narrows.
            if (text) text->SetSizeDelta({width - tipsTextInset_, text->sizeDelta().y});
            SizesItself::SizeAllNow(*entry.popup->sceneObject(), sizedNow_);
        }
        // Centred between the columns: with edges at 160 and 900 and a width of 320, x is 370,
        // which leaves 210 free on each side.
        rect->SetAnchoredPosition(
            bottomRow ? engine::Vector2{(leftColumnRight + columnLeft - width) / 2, leftColumnBottom}
                      : tipsLeftPlace_);
    }
}

// The left column comes before the tips because they are placed by its width. Launch also calls
// this directly to place the popup without waiting for the frame's end.
void BuildSceneManager::LateUpdate() {
    KeepLaunchClearOfMenu();
    KeepLeftColumnOneWidth();
    KeepTipsClear();
    // The rest concerns only the fuel popup and is skipped while none is shown.
    if (!noFuelSourcePosition) return;
    PopupAnimation* popup = noFuelSourcePopup.Get();
    const Cameras::CameraManager* active = Cameras::ActiveCameraManager::Camera();
    const engine::Camera* camera = active ? active->camera.Get() : nullptr;
    if (!popup || !camera) return;
    // The engine's place is kept in world coordinates and projected anew each frame, so the popup
    // stays at that point while the camera moves or zooms.
    const engine::Vector3 screen =
        camera->WorldToScreenPoint({noFuelSourcePosition->x, noFuelSourcePosition->y, 0.0f});
    popup->transform()->SetPosition({screen.x, screen.y + kNoFuelPopupRise, 0.0f});
}

// ---- Pointer events ----

void BuildSceneManager::OnInputStart(const InputStartData& data) {
    const bool primary = data.inputType == InputType::Touch || data.inputType == InputType::MouseLeft;
    if (primary) {
        if (BuildCamera* camera = buildCamera.Get()) camera->dragging = true;
        HoldGrid* hold = holdGrid.Get();
        // Zero is included because a mouse press need not count as a touch. A second finger means
        // a gesture such as a zoom, so the hold grid is told and a running area selection is
        // dropped.
        if (TouchesOnInput() <= 1) {
            if (hold) hold->OnInputStart(data);
        } else {
            if (hold) hold->OnAnotherInputStart();
            if (AreaSelect* area = areaSelect.Get()) area->CancelSelect();
        }
    } else if (data.inputType == InputType::MouseRight) {
        // Begins at the press, before it is known whether this will be a click. OnInputEnd opens
        // the part's information for a click and ends the selection in either case.
        if (AreaSelect* area = areaSelect.Get()) area->StartSelect(data.position.World(0.0f));
    }
}

void BuildSceneManager::OnNotStationary(const NotStationaryData&) {
    HoldGrid* hold = holdGrid.Get();
    // ConfirmTakeParts_BuildGrid does the taking as well as reporting it, so it must stand before
    // the menu test: the other way round, parts would be taken only while the menu is open. The
    // information closes once its part may move away.
    if (hold && hold->ConfirmTakeParts_BuildGrid() && partInfoMenu.isOpen()) partInfoMenu.Close();
}

void BuildSceneManager::OnInputEnd(const InputEndData& data) {
    const bool primary = data.inputType == InputType::Touch || data.inputType == InputType::MouseLeft;
    HoldGrid* hold = holdGrid.Get();
    AreaSelect* area = areaSelect.Get();
    if (primary) {
        if (BuildCamera* camera = buildCamera.Get()) camera->dragging = false;
        // One release serves one purpose, tried in this order: held parts, then a running area
        // selection, then a click on empty space.
        if (hold && hold->HasParts(true)) {
            // Read before OnInputEnd, which can change what is held. It separates a click that
            // puts down parts already in hand from one that merely pressed a part on the grid.
            const bool heldBefore = hold->HasParts(false);
            hold->OnInputEnd(data);
            if (data.click && !heldBefore) {
                // An empty hit for RaycastParts to fill. It is passed on only when the call
                // reports a part.
                PartPolygonHit hit(nullptr, nullptr);
                if (BuildGrid* grid = buildGrid.Get();
                    grid && grid->RaycastParts(data.position.World(0.0f), hit))
                    if (BuildMenus* menus = buildMenus.Get()) menus->OnPartClick(hit);
            }
        } else if (area && area->Selecting()) {
            area->EndSelect();
        } else if (data.click) {
            if (BuildMenus* menus = buildMenus.Get()) menus->OnEmptyClick();
        }
    } else if (data.inputType == InputType::MouseRight) {
        // A right click does not start a selection here, as OnInputStart has already done so; that
        // one is ended in the next step.
        if (data.click) OpenPartInfoAt(data.position.pixel, false);
        if (area) area->EndSelect();
    }
}

// On a part this shows its information; on empty space it starts an area selection, giving touch
// what the right button does for a mouse. Lifting the finger ends it in OnInputEnd.
void BuildSceneManager::OnLongClick(const LongClickData& data) {
    OpenPartInfoAt(data.position.pixel, true);
}

int BuildSceneManager::CountTouchesOnInput() const {
    return TouchInputManager::GetTouchesCountOnElement(build_Input.Get());
}

engine::Vector2 BuildSceneManager::ScreenToWorld(engine::Vector2 screenPoint) const {
    return TouchPosition{screenPoint}.World(0.0f);
}

void BuildSceneManager::OpenPartInfoAt(engine::Vector2 screenPoint, bool allowAreaSelect) {
    const engine::Vector2 world = ScreenToWorld(screenPoint);
    Part* found = nullptr;
    // Held parts are tried before the grid, so where a held part covers another, the held one is
    // described.
    if (HoldGrid* hold = holdGrid.Get())
        if (std::optional<PartPolygonHit> hit =
                PartGridUtility::GetClickedPart(hold->HeldParts(), world, kHeldPartClickThreshold))
            found = hit->part;
    if (!found)
        if (BuildGrid* grid = buildGrid.Get()) {
            PartPolygonHit hit(nullptr, nullptr);
            if (grid->RaycastParts(world, hit)) found = hit.part;
        }
    // The opened menu is kept so that OnNotStationary can close it when parts are taken. Returning
    // here keeps a long press on a part from also starting a selection.
    if (found) {
        if (World::PartDrawPopup* popup = World::PartDrawPopup::main.Get())
            partInfoMenu = popup->Open_DrawPart(nullptr, {found}, PartDrawSettings::Build, FollowPart(*found),
                                                true, false, nullptr, nullptr);
        return;
    }
    if (allowAreaSelect)
        if (AreaSelect* area = areaSelect.Get()) area->StartSelect(world);
}

void BuildSceneManager::OnZoom(const ZoomData& data) {
    BuildCamera* camera = buildCamera.Get();
    if (!camera) return;
    // The world point under the gesture's centre is measured before and after the distance
    // changes, and the camera moves by the difference so that it stays under the fingers. If it
    // reads 10 before and 12 after, the camera moves by -2. Measuring the second point, not
    // computing it, also holds if the camera does not take the full distance asked for.
    const engine::Vector2 before = data.center.World(0.0f);
    camera->SetCameraDistance(camera->CameraDistance() * data.zoomFactor);
    const engine::Vector2 after = data.center.World(0.0f);
    camera->SetCameraPosition(camera->CameraPosition() + (before - after));
}

void BuildSceneManager::OnDrag(const TouchDelta& delta) {
    const engine::Vector2 world = delta.DeltaWorld(0.0f);
    HoldGrid* hold = holdGrid.Get();
    AreaSelect* area = areaSelect.Get();
    // Parts being dragged come first, then a running selection, and only a drag that serves
    // neither moves the camera. The camera goes against the movement, so the build appears to
    // follow the finger.
    if (hold && hold->draggingParts)
        hold->Drag(world);
    else if (area && area->Selecting())
        area->Drag(world);
    else if (BuildCamera* camera = buildCamera.Get())
        camera->SetCameraPosition(camera->CameraPosition() - world);
}

void BuildSceneManager::UpdateBuildSpaceSize() {
    if (BuildGridSize* grid = buildGridSize.Get()) grid->UpdateBuildSpaceSize();
}

}  // namespace Tavo
