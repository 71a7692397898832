/*
 * Collects the packs that loaders report and shows them as rows once loading is over. AddElement
 * fills the static entries list, with no window needed; the first OnOpen has CreateElements clone
 * a row per entry, and later openings reuse those rows and refresh their icons. CloseWindow asks
 * the rows whether a flag differs from its value at binding and, if so, offers to quit before
 * closing. Since entries is static, it outlasts a window, and a new window fills in its own rows.
 */
#include "src/mods/ModsMenu.h"

#include "src/app/CommunityLinks.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/ModsSettings.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <string>

namespace Tavo {
namespace {

// Accepts null, and calls SetActive only when the object's own active flag has to change.
void Show(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void ModsMenu::AddElement(const ModListElement::EntryData& entry) {
    if (ModsSettings* settings = ModsSettings::main()) {
        // try_emplace leaves an existing flag alone: a pack stored as false in an earlier run
        // stays false, and only an unknown id gets true.
        settings->FlagsOf(entry.kind).try_emplace(entry.id, true);
        settings->SaveAll();
    }
    // The row stays null until CreateElements runs. Ids are not compared here, so adding a pack
    // twice lists it twice.
    entries.emplace_back(entry, nullptr);
}

void ModsMenu::OnCreate() {
    BasicMenu::OnCreate();
    main = this;
}

void ModsMenu::OnDestroy() {
    // Clears the pointer only if it still refers to this window, so a newer one that has taken
    // over is kept.
    if (main.Get() == this) main = nullptr;
    BasicMenu::OnDestroy();
}

void ModsMenu::OnStart() {
    BasicMenu::OnStart();
    if (!IsCurrent()) Show(menuHolder.Get(), false);
}

void ModsMenu::Open() {
    // Rows are made only once per window, so opening has to wait until the list of packs is
    // complete.
    if (!CustomAssetLoader::loadingFinished) {
        MessageMenu::ReportSink(std::string(kNotFinished), [] {});
        return;
    }
    BasicMenu::Open();
}

void ModsMenu::OnOpen() {
    BasicMenu::OnOpen();
    Show(modDownloadsButton.Get(), !CommunityLinks::Read().modsPage.empty());
    if (!elementsCreated) CreateElements();
    for (const auto& [entry, rowRef] : entries) {
        ModListElement* row = rowRef.Get();
        if (!row) continue;
        const std::shared_ptr<engine::Texture>& icon = entry.icon;
        Show(row->iconHolder.Get(), icon != nullptr);
        // The holder is hidden by now, so the image can keep whatever sprite it had.
        if (!icon) continue;
        if (engine::Image* image = row->iconImage.Get())
            image->SetSprite(engine::Sprite::Create(
                icon,
                engine::Rect{0, 0, static_cast<float>(icon->width()), static_cast<float>(icon->height())},
                {0.5f, 0.5f}));
    }
}

void ModsMenu::CreateElements() {
    const ModListElement* prefab = elementPrefab.Get();
    engine::LayoutGroup* holder = elementsHolder.Get();
    // Returns with elementsCreated still false, so the next opening tries again.
    if (!prefab || !holder) return;
    ScrollElement* scroll = holder->sceneObject()->GetComponent<ScrollElement>();
    for (auto& [entry, rowRef] : entries) {
        ModListElement* row = engine::CloneObject(*prefab, holder->sceneObject()->transform());
        Show(row->sceneObject(), true);
        // Init needs the clone's own fields, and it takes the flag's present value as the baseline
        // for IsChanged.
        row->Init(entry);
        if (scroll && row->switchButton) scroll->RegisterScrolling(row->switchButton.Get());
        rowRef = row;
    }
    elementsCreated = true;
}

void ModsMenu::CloseWindow() {
    if (ModsSettings* settings = ModsSettings::main()) settings->SaveAll();
    // Switching a pack off and on again counts as no change. Baselines are not reset on closing,
    // so a changed row brings the question up again at the next close.
    bool changed = false;
    for (const auto& [entry, row] : entries)
        if (row && row->IsChanged()) changed = true;
    if (!changed) {
        Close();
        return;
    }
    const engine::Ref<ModsMenu> self(this);
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, TranslationState::TextOf(&Tavo_Translation::Changes_Warning),
        TranslationState::TextOf(&Tavo_Translation::Relaunch),
        [] {
            // Nothing starts the game again on this platform: the player does.
            if (engine::Engine* engine = engine::Engine::main()) engine->RequestQuit();
        },
        nullptr,
        [self] {
            if (ModsMenu* menu = self.Get()) menu->Close();
        });
}

void ModsMenu::OpenModDownloads() {
    CommunityLinks::OpenPage(CommunityLinks::Read().modsPage);
}

}  // namespace Tavo
