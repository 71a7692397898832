#include "src/ui/menus/LanguageSettings.h"

#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"

#include "src/app/Base.h"
#include "src/app/services/RemoteConfig.h"
#include "src/input/ScreenManager.h"
#include "src/translations/LanguageManager.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/device/NetworkReachability.h"
#include "engine/ui/widgets/DropDown.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {

LanguageManager* LanguageSettings::Manager() {
    return Base::language.Get();
}

void LanguageSettings::OnCreate() {
    main = this;
    // Nothing else tells the settings what the drop-down chose.
    if (engine::DropDown* dropdown = languageDropdown.Get())
        dropdown->onValueChanged += engine::Handler<int>::Bind(this, &LanguageSettings::DropdownSelected);
}

void LanguageSettings::Initialize(std::function<void()> callback) {
    if (initializeStarted) {
        if (callback) callback();
        return;
    }
    initializeStarted = true;
    LanguageManager* manager = Manager();
    if (!manager) {
        // The home screen must go on even without languages.
        engine::Log::Error("LanguageSettings: no language manager, the language is not set up");
        if (callback) callback();
        return;
    }
    engine::Ref<LanguageSettings> self = this;
    manager->RunAfterInitialization([self, callback = std::move(callback)]() mutable {
        if (LanguageSettings* settings = self.Get())
            settings->SetUpLanguage(std::move(callback));
        else if (callback)
            callback();
    });
}

void LanguageSettings::SetUpLanguage(std::function<void()> callback) {
    Load();
    // Offline, the player is asked again at the next start that is online.
    const bool firstStart = !settings.name.has_value();
    if (firstStart && engine::NetworkReachability::IsReachable() &&
        RemoteConfig::GetBool(kPickLanguageKey, true)) {
        OpenLanguageMenu(std::move(callback));
        return;
    }
    if (callback) callback();
}

void LanguageSettings::OnLoad() {
    LanguageManager* manager = Manager();
    if (!manager) return;
    engine::Ref<LanguageSettings> self = this;
    manager->LoadLanguage(settings, MessageMenu::MessageSink(nullptr), [self](bool) {
        if (LanguageSettings* s = self.Get()) s->UpdateLanguageLabel();
    });
}

void LanguageSettings::OpenLanguageSelector() {
    engine::Ref<LanguageSettings> self = this;
    OpenLanguageMenu([self] {
        if (LanguageSettings* s = self.Get()) s->onChange.Invoke();
    });
}

void LanguageSettings::OpenLanguageMenu(std::function<void()> callback) {
    LanguageManager* manager = Manager();
    if (!manager) {
        engine::Log::Error("LanguageSettings: no language manager, no language menu");
        if (callback) callback();
        return;
    }
    // Only a loading screen opened here is closed again: one opened by someone else is theirs.
    bool loadingOpened = false;
    if (!manager->IsInitialized())
        if (LoadingMenu* loading = Menu::loading.Get()) {
            loading->Open();
            loadingOpened = true;
        }
    engine::Ref<LanguageSettings> self = this;
    manager->RunAfterInitialization([self, loadingOpened, callback = std::move(callback)]() mutable {
        if (loadingOpened)
            if (LoadingMenu* loading = Menu::loading.Get()) loading->Close();
        if (LanguageSettings* s = self.Get())
            s->BuildLanguageMenu(std::move(callback));
        else if (callback)
            callback();
    });
}

void LanguageSettings::BuildLanguageMenu(std::function<void()> callback) {
    LanguageManager* manager = Manager();
    if (!manager) {
        if (callback) callback();
        return;
    }
    if (!ScreenManager::main) {
        // Nowhere to ask: whoever waits goes on in the language already applied.
        engine::Log::Warning("LanguageSettings: no screen to show the language menu on");
        if (callback) callback();
        return;
    }
    // Shared by every button: only one of them is ever pressed, the menu closing with it.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    std::vector<std::shared_ptr<ButtonBuilder>> buttons;
    engine::Ref<LanguageSettings> self = this;
    for (const std::optional<LanguageReference>& entry : manager->GetAvailableLanguages()) {
        if (!entry) continue;  // the slot between downloaded and custom languages
        const LanguageReference language = *entry;
        auto button = ButtonBuilder::Create(
            nullptr, [text = language.displayName] { return text; },
            [self, language, shared] {
                if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseCurrent();
                if (LanguageSettings* s = self.Get())
                    s->SelectLanguage(language, *shared);
                else if (*shared)
                    (*shared)();
            },
            CloseMode::None);
        buttons.push_back(button->SetMinSize(kButtonWidth, kButtonHeight));
    }
    // No cancel button and no Escape: the player must pick a language.
    MenuGenerator::OpenButtonList(nullptr, std::move(buttons));
}

void LanguageSettings::SelectLanguage(const LanguageReference& language, std::function<void()> callback) {
    LanguageManager* manager = Manager();
    if (!manager) {
        if (callback) callback();
        return;
    }
    engine::Ref<LanguageSettings> self = this;
    manager->LoadLanguage(language, MessageMenu::MessageSink(nullptr),
                          [self, language, callback = std::move(callback)](bool loaded) {
                              LanguageSettings* s = self.Get();
                              if (s && loaded) {
                                  s->settings = language;
                                  s->Save();
                              }
                              if (callback) callback();
                              if (s) s->UpdateLanguageLabel();
                          });
}

void LanguageSettings::DropdownSelected(int position) {
    LanguageManager* manager = Manager();
    if (manager) {
        const std::vector<std::optional<LanguageReference>> languages = manager->GetAvailableLanguages();
        // The empty slot is no language: choosing it would store "not chosen yet" and ask again next start.
        if (position >= 0 && static_cast<std::size_t>(position) < languages.size() && languages[position])
            SelectLanguage(*languages[position], [] {});
        else
            engine::Log::Warning("LanguageSettings: the drop-down chose no language (position " +
                                 std::to_string(position) + ")");
    }
    if (engine::DropDown* dropdown = languageDropdown.Get()) dropdown->Hide();
}

void LanguageSettings::UpdateLanguageLabel() {
    TextAdapter* label = languageName.Get();
    LanguageManager* manager = Manager();
    // What is applied, which is not the choice when its file is gone or could not be downloaded.
    if (label && manager) label->SetText(manager->GetDisplayName(manager->AppliedLanguage()));
}

}  // namespace Tavo
