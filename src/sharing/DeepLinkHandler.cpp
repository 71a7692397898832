#include "src/sharing/DeepLinkHandler.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/SpaceCenterHub.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/PartGrid.h"
#include "src/menus/HomeMenu.h"
#include "src/menus/WorldsMenu.h"
#include "src/sharing/ShareLink.h"
#include "src/sharing/SharingMenu.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/menus/TextBuilder.h"
#include "src/world/scene/FlightGameManager.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/device/AppLinks.h"

#include <set>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

constexpr const char* kNoWorldMessage = "You must create a world to download blueprints";

bool IsLink(const std::string& slot) {
    return !slot.empty() && slot != DeepLinkHandler::kNone;
}

// Takes what the slot holds and empties it, so each link is handled once.
std::string Take(std::string& slot) {
    return std::exchange(slot, DeepLinkHandler::kNone);
}

// The world's build scene, where the moved link waits for it. Moved only once the world is in: a world
// that fails to open must not hand the link to whichever build the player opens later.
void EnterBuildOf(const std::string& world, const std::string& rocketId) {
    WorldBaseManager::EnterWorld(world, [rocketId] {
        DeepLinkHandler::deeplinkUrl_Moved = rocketId;
        if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadBuildScene(false);
    });
}

// A scene on its way in or out, a world being entered or a download running: a link waits for the next
// screen, so it never starts a second entry or download over the first.
bool Busy() {
    if (const SceneLoader* loader = Base::sceneLoader.Get(); loader && loader->isLoading) return true;
    return Menu::loading && Menu::loading->isShown();
}

std::vector<std::string> WorldNames() {
    std::vector<std::string> names;
    const std::optional<DisplayOrder> order = WorldsMenu::GetOrdered();
    if (!order) return names;
    std::set<std::string, std::less<>> seen;
    for (const std::string& name : order->GetOrderedNames())
        if (DisplayOrder::IsEntryName(name) && seen.insert(name).second) names.push_back(name);
    return names;
}

void AskForWorld(const std::vector<std::string>& worlds, const std::string& rocketId) {
    std::shared_ptr<SyncerHolder> syncer;
    std::vector<MenuElement> elements;
    elements.push_back(MenuElementBuilder::ToElement(
        TextBuilder::Create(TranslationState::TextOf(&Tavo_Translation::Sharing_Enter_Prompt))));
    elements.push_back(ElementGenerator::VerticalSpace(50));
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    for (const std::string& world : worlds)
        elements.push_back(MenuElementBuilder::ToElement(
            ButtonBuilder::Create(
                syncer, [world] { return world; }, [world, rocketId] { EnterBuildOf(world, rocketId); },
                CloseMode::Current)
                ->SetMinSize(300, 60)));
    MenuGenerator::OpenMenu(CancelButtonMode::Cancel, CloseMode::None, std::move(elements));
}

void Download(const std::string& rocketId) {
    BuildSceneManager* build = BuildSceneManager::main.Get();
    SharingMenu* sharing = build && build->downloadMenu ? build->downloadMenu.Get() : SharingMenu::main.Get();
    if (sharing)
        sharing->DownloadRocket(rocketId);
    else
        engine::Log::Error("The build scene has no sharing menu; the shared rocket is not downloaded");
}

}  // namespace

void DeepLinkHandler::OnCreate() {
    main = this;
    engine::AppLinks::LinkActivated() += engine::Handler<const std::string&>::Owned(
        *this, engine::HandlerKey(this), [](const std::string& url) { OnLinkOpened(url); });
    const std::string& launch = engine::AppLinks::LaunchUrl();
    if (!launch.empty())
        OnLinkOpened(launch);
    else
        deeplinkUrl_Loaded = kNone;
}

void DeepLinkHandler::OnDestroy() {
    engine::AppLinks::LinkActivated() -= engine::HandlerKey(this);
    if (main.Get() == this) main = nullptr;
}

void DeepLinkHandler::Update() {
    HandleLoadedLink();
    HandleMovedLink();
}

bool DeepLinkHandler::HasLink(const std::string& slot) {
    return IsLink(slot);
}

void DeepLinkHandler::OnLinkOpened(const std::string& url) {
    // The id goes into a request path: a link that does not end in a well-formed id is dropped, and
    // whatever waits stays.
    std::optional<std::string> id = ShareLink::RocketIdOfLink(url);
    if (!id) {
        engine::Log::Warning("An app link without a valid rocket id was ignored");
        return;
    }
    deeplinkUrl_Loaded = std::move(*id);
}

void DeepLinkHandler::HandleLoadedLink() {
    if (!IsLink(deeplinkUrl_Loaded) || Busy()) return;

    if (HomeMenu::main) {
        const std::string id = Take(deeplinkUrl_Loaded);
        const std::vector<std::string> worlds = WorldNames();
        if (worlds.empty()) {
            if (MessageMenu* message = Menu::read.Get())
                message->Open([] { return std::string(kNoWorldMessage); }, CloseMode::Current, true, true);
        } else if (worlds.size() == 1) {
            EnterBuildOf(worlds.front(), id);
        } else {
            AskForWorld(worlds, id);
        }
        return;
    }
    if (World::FlightGameManager* flight = World::FlightGameManager::main.Get()) {
        deeplinkUrl_Moved = Take(deeplinkUrl_Loaded);
        flight->ExitToBuild();
        return;
    }
    if (SpaceCenterHub* hub = SpaceCenterHub::main.Get()) {
        deeplinkUrl_Moved = Take(deeplinkUrl_Loaded);
        hub->EnterBuild();
        return;
    }
    if (BuildManager::main) deeplinkUrl_Moved = Take(deeplinkUrl_Loaded);
}

void DeepLinkHandler::HandleMovedLink() {
    if (!IsLink(deeplinkUrl_Moved)) return;
    // Only once the build scene has restored its design: the question depends on it.
    const BuildSceneManager* build = BuildSceneManager::main.Get();
    if (!build || !build->hasStarted() || Busy()) return;

    const std::string id = Take(deeplinkUrl_Moved);
    const BuildGrid* grid = build->buildGrid.Get();
    if (!grid || PartGrid::PartsOf(grid->activeGrid).empty()) {
        Download(id);
        return;
    }
    using Icons = GameIcons::ButtonIcons;
    std::shared_ptr<SyncerHolder> syncer;
    std::vector<MenuElement> elements;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::CreateWithIcon(
        syncer, GameIcons::ButtonIcon(&Icons::load),
        TranslationState::TextOf(&Tavo_Translation::Confirm_Download_Button), [id] { Download(id); },
        CloseMode::Stack)));
    elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::Create(
        syncer, TranslationState::TextOf(&Tavo_Translation::Cancel), nullptr, CloseMode::Stack)));
    MenuGenerator::OpenMenu(CancelButtonMode::None, CloseMode::Stack, std::move(elements));
}

}  // namespace Tavo
