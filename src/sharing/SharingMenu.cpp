/*
 * Runs the build scene's upload and download as chains of callbacks: show the loading screen, log
 * in through the requester, then send or fetch the blueprint. Each callback carries a Ref to the
 * menu and tests it first, because the scene may have closed before the answer came. A download
 * starts from an id passed in, or from a link typed into the dialog and reduced to an id. Failures
 * the player should know of end as toasts, and a downloaded blueprint enters the build behind an
 * undo step.
 */
#include "src/sharing/SharingMenu.h"

#include "src/app/services/BuildManager.h"
#include "src/app/services/RemoteConfig.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildState.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/sharing/ShareLink.h"
#include "src/sharing/SharingRequester.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/saves/Blueprint.h"

#include "engine/core/Log.h"
#include "engine/device/ShareSheet.h"
#include "engine/input/Clipboard.h"
#include "engine/render/Texture.h"

#include <exception>
#include <utility>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

// The picture handed to a share sheet with the link (pixels).
constexpr int kPictureWidth = 1000;
constexpr int kPictureHeight = 2000;
constexpr const char* kPictureName = "rocket.png";
constexpr const char* kDownloadStep = "download";

void OpenLoading(const std::string& text) {
    if (LoadingMenu* loading = Menu::loading.Get()) loading->Open(text, nullptr);
}

void CloseLoading() {
    if (LoadingMenu* loading = Menu::loading.Get()) loading->Close();
}

void Toast(const std::string& text) {
    MsgDrawer::MainOrNone().Log(text);
}

// A missing build manager or grid counts as having no parts, so callers need no check of their
// own.
bool ActiveGridHasParts() {
    const BuildManager* build = BuildManager::main.Get();
    const BuildGrid* grid = build ? build->buildGrid.Get() : nullptr;
    return grid && !PartGrid::PartsOf(grid->activeGrid).empty();
}

// The share sheet's picture; empty when it cannot be drawn (the share then goes without one).
std::vector<std::uint8_t> SharePicture(const Blueprint& blueprint) {
    PartIconRenderer* renderer = PartIconRenderer::main.Get();
    if (!renderer) return {};
    const std::shared_ptr<engine::Texture> picture =
        renderer->CreatePartIcon_Sharing(blueprint, kPictureWidth, kPictureHeight);
    return picture ? picture->EncodeToPng() : std::vector<std::uint8_t>{};
}

}  // namespace

SharingMenu::SharingMenu() : requester(std::make_unique<SharingRequester>()) {}

SharingMenu::~SharingMenu() = default;

void SharingMenu::OnCreate() {
    main = this;
}

void SharingMenu::OnDestroy() {
    // Another menu may have registered itself before this one is destroyed; clearing `main`
    // without the comparison would drop that newer one.
    if (main.Get() == this) main = nullptr;
}

void SharingMenu::UploadRocket() {
    OpenLoading(Texts().Uploading_Message().ToText());
    const engine::Ref<SharingMenu> self(this);
    // Login answers at once when the requester already holds a token, so asking before each
    // transfer costs no further request.
    requester->Login([self](LoginResult result) {
        SharingMenu* menu = self.Get();
        if (!menu) return;
        if (result != LoginResult::Success) {
            CloseLoading();
            Toast(Texts().Sharing_Connect_Fail().ToText());
            return;
        }
        const BuildState* state = BuildState::main.Get();
        // The blueprint is taken after the login, so it is the build as it stands at that moment
        // and not when the button was pressed. Without a build state the empty Blueprint takes the
        // same way out as a build with no parts.
        const Blueprint blueprint = state ? state->GetBlueprint(false) : Blueprint{};
        if (blueprint.parts.empty()) {
            CloseLoading();
            Toast(Texts().Empty_Upload().ToText());
            return;
        }
        // The picture only goes to a share sheet; without one, drawing it would be wasted.
        std::vector<std::uint8_t> picture;
        if (engine::ShareSheet::IsAvailable()) picture = SharePicture(blueprint);
        // The picture is drawn before the upload and moved into the callback, so it shows the same
        // blueprint that was sent even if the player goes on building meanwhile.
        menu->requester->Upload(
            blueprint, "",
            [self, picture = std::move(picture)](bool success, std::optional<std::string> url) {
                if (!self) return;
                // Both are tested because the link is optional: it is dereferenced below and must
                // be present.
                if (!success || !url) {
                    CloseLoading();
                    Toast(Texts().Upload_Fail().ToText());
                    return;
                }
                // The upload has already succeeded here, so a share sheet that throws must not
                // lose the link: it goes to the clipboard instead.
                try {
                    engine::ShareSheet::Share(*url, picture, kPictureName);
                } catch (const std::exception&) {
                    Toast(Texts().Copied_URL_To_Clipboard().ToText());
                    engine::Clipboard::SetText(*url);
                }
                CloseLoading();
            });
    });
}

void SharingMenu::DownloadRocket(const std::string& rocketId) {
    OpenLoading(Texts().Downloading_Message().ToText());
    const engine::Ref<SharingMenu> self(this);
    // The id is captured by value, since the caller's string may be gone when the login answers.
    requester->Login([self, rocketId](LoginResult result) {
        SharingMenu* menu = self.Get();
        if (!menu) return;
        if (result != LoginResult::Success) {
            CloseLoading();
            Toast(Texts().Sharing_Connect_Fail().ToText());
            return;
        }
        menu->requester->Download(rocketId, [self](bool success, std::optional<Blueprint> blueprint) {
            if (!self) return;
            CloseLoading();
            // LoadDownloaded runs only with a blueprint in hand. A failed transfer, an unreadable
            // answer and a failed load all fall through to the same toast.
            if (success && blueprint && LoadDownloaded(*blueprint)) return;
            Toast(Texts().Download_Fail().ToText());
        });
    });
}

bool SharingMenu::LoadDownloaded(Blueprint& blueprint) {
    BuildState* state = BuildState::main.Get();
    // Leaves before the undo step is made, so a missing build gets no step recorded.
    if (!state) return false;
    UndoManager* undo = UndoManager::main.Get();
    // The step has to be opened before the load, because the rollback below undoes exactly this
    // step. Without an undo manager the load still runs, but a failed one can't be rolled back.
    if (undo) undo->CreateNewStep(kDownloadStep);
    try {
        state->LoadBlueprint(blueprint, MessageMenu::ReadOrNone(), true, true, {0, 0}, nullptr);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The downloaded blueprint could not be loaded: ") + error.what());
        // The load cleared the build first: the step it recorded puts the player's build back.
        if (undo) undo->UndoStep();
        return false;
    }
    return true;
}

void SharingMenu::OpenSharingMenu_PC() {
    const engine::Ref<SharingMenu> self(this);
    const bool canUpload = ActiveGridHasParts();
    std::shared_ptr<SyncerHolder> syncer;
    // Each closes the menu when used, then acts.
    const auto button = [&syncer, self](auto text, void (SharingMenu::*action)()) {
        std::function<void()> onClick;
        if (action)
            onClick = [self, action] {
                if (SharingMenu* menu = self.Get()) (menu->*action)();
            };
        return ButtonBuilder::Create(syncer, TranslationState::TextOf(text), std::move(onClick),
                                     CloseMode::Current)
            ->SetMinSize(300, 60);
    };
    std::vector<MenuElement> elements;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    // The button's state is fixed when the menu opens. UploadRocket tests the blueprint again
    // after the login, as the build can differ by then.
    elements.push_back(MenuElementBuilder::ToElement(
        button(&Tavo_Translation::Upload_Blueprint_PC, &SharingMenu::UploadRocket)
            ->OnCreated([canUpload](Button* created) { created->SetEnabled(canUpload); })));
    elements.push_back(MenuElementBuilder::ToElement(
        button(&Tavo_Translation::Download_Blueprint_PC, &SharingMenu::AskForLink)));
    // A null action leaves onClick empty, so this button has nothing to run besides its close
    // mode.
    elements.push_back(MenuElementBuilder::ToElement(button(&Tavo_Translation::Cancel, nullptr)));
    MenuGenerator::OpenMenu(CancelButtonMode::Cancel, CloseMode::Current, std::move(elements));
}

void SharingMenu::AskForLink() {
    TextInputMenu* input = Menu::textInput.Get();
    if (!input) return;
    const engine::Ref<SharingMenu> self(this);
    input->Open(Texts().Cancel().ToText(), Texts().Download_Confirm().ToText(),
                [self](const std::vector<std::string>& texts) {
                    // The dialog outlives this call, so the menu is looked up again when the text
                    // arrives. An empty list is passed on as empty text, which OnLinkEntered turns
                    // down as an invalid link.
                    if (SharingMenu* menu = self.Get())
                        menu->OnLinkEntered(texts.empty() ? std::string() : texts[0]);
                },
                CloseMode::Current, CloseMode::Stack,
                {TextInputMenu::Element(Texts().URL_Field_TextBox().ToText(), "")});
}

void SharingMenu::OnLinkEntered(const std::string& text) {
    // The site is read for each entered link rather than kept in the menu. A link of another site
    // gives no id, so it ends in the toast and no request is sent.
    const std::optional<std::string> id = ShareLink::RocketIdOfEnteredText(
        text, RemoteConfig::GetString("sharingDomain", RemoteConfig::ReadOnlineServices().sharingDomain));
    if (!id) {
        Toast(Texts().URL_Invalid().ToText());
        return;
    }
    DownloadRocket(*id);
}

}  // namespace Tavo
