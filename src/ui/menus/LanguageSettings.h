#pragma once
#include "src/foundation/io/SettingsBase.h"
#include "src/foundation/variables/Event_Local.h"
#include "src/translations/LanguageReference.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class DropDown;
}

namespace Tavo {

class LanguageManager;
class TextAdapter;

// Remembers the player's language (the "LanguageSettings_2" file), applies it when the game starts and
// offers the language menu. On the very first start, online, the player picks a language before the home
// screen goes on. Lives in the base scene for the whole run.
class LanguageSettings : public SettingsBase<LanguageReference> {
public:
    static constexpr std::string_view kPickLanguageKey = "Pick_Language_AB";
    static constexpr float kButtonWidth = 300;
    static constexpr float kButtonHeight = 60;

    static inline engine::Ref<LanguageSettings> main;

    // Set with the scene object; either may be absent.
    // Shows the chosen language's display name.
    engine::Ref<TextAdapter> languageName;
    // An alternative selector, indexed like the language manager's whole list; hidden after a choice.
    engine::Ref<engine::DropDown> languageDropdown;

    // Fired once the menu opened by OpenLanguageSelector has been answered.
    Variables::Event_Local onChange;
    bool initializeStarted = false;

    // The first call applies the stored language once the language list is settled and, on the first
    // start, asks for one; `callback` runs after that. Later calls run `callback` at once.
    void Initialize(std::function<void()> callback);
    // For a control of the scene: the language menu, then onChange.
    void OpenLanguageSelector();
    // A menu of every language; the player must pick one. `callback` runs once the choice is applied.
    void OpenLanguageMenu(std::function<void()> callback);
    // Loads the language and, when that works, keeps it as the setting; `callback` runs either way.
    void SelectLanguage(const LanguageReference& language, std::function<void()> callback);
    // The drop-down's choice, a position in the manager's whole list (empty slot included).
    void DropdownSelected(int position);

protected:
    std::string FileName() const override { return "LanguageSettings_2"; }
    void OnLoad() override;
    void OnCreate() override;

private:
    void SetUpLanguage(std::function<void()> callback);
    void BuildLanguageMenu(std::function<void()> callback);
    void UpdateLanguageLabel();
    static LanguageManager* Manager();
};

}  // namespace Tavo
