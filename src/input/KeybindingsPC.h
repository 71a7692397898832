#pragma once
#include "src/foundation/io/SettingsBase.h"
#include "src/input/KeybindingsData.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class KeybindingElement;

// Owns the player's key bindings and their "Keybindings" settings file, and builds the rebinding rows of
// the settings menu when its templates are set. Scene managers register actions with the Key objects of
// `keys`; rebinding changes those objects in place, so it takes effect at once.
class KeybindingsPC : public SettingsBase<KeybindingsData> {
public:
    // A row copied for a key array never gets more key buttons than this beyond its template's.
    static constexpr int kMaxExtraElements = 20;

    static inline engine::Ref<KeybindingsPC> main;

    // Template fields. Without `bindingTemplate` and `keybindingsHolder` no rows are built (builds without
    // a settings screen).
    engine::Ref<engine::SceneObject> bindingTemplate;
    engine::Ref<engine::SceneObject> spaceTemplate;
    engine::Ref<engine::SceneObject> textTemplate;
    engine::Ref<engine::SceneObject> keybindingsHolder;

    // Every element created, in creation order.
    std::vector<engine::Ref<KeybindingElement>> bindingElements;

    // The active bindings: defaults from the start of the run, the loaded record once the file is read.
    static KeybindingsData& keys();

    // Writes the active bindings to the file (the rebinding rows call it after each change).
    void SaveKeybindings();

    // A row under `keybindingsHolder` with one key button per entry of `currentKeys`; the buttons rebind
    // those Keys in place and reset them to the matching entry of `defaultKeys`.
    void Create(std::span<Key> currentKeys, std::span<const Key> defaultKeys, const std::string& label,
                std::function<void()> onChange);
    void CreateSpace();
    void CreateText(const std::string& text);
    // Every element back to its default, in creation order; each saves the file.
    void ResetKeybindings();

    // "Select_All" shows as "Select all"; labels without "_" are shown as they are.
    static std::string FormatLabel(const std::string& label);

protected:
    std::string FileName() const override { return "Keybindings"; }
    void OnLoad() override;
    void OnCreate() override;

private:
    static std::shared_ptr<KeybindingsData>& current();
    void BuildRows();
    engine::SceneObject* AddCopy(const engine::Ref<engine::SceneObject>& pattern);
};

}  // namespace Tavo
