#pragma once
#include "src/foundation/io/SettingsBase.h"
#include "src/input/KeybindingsData.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo {

// Owns the player's key bindings and their "Keybindings" settings file. Scene managers register actions
// with the Key objects of `keys`; rebinding changes those objects in place, so it takes effect at once.
class KeybindingsPC : public SettingsBase<KeybindingsData> {
public:
    static inline engine::Ref<KeybindingsPC> main;

    // The active bindings: defaults from the start of the run, the loaded record once the file is read.
    static KeybindingsData& keys();

    // Writes the active bindings to the file (the rebinding rows call it after each change).
    void SaveKeybindings();

protected:
    std::string FileName() const override { return "Keybindings"; }
    void OnLoad() override;
    void OnCreate() override;

private:
    static std::shared_ptr<KeybindingsData>& current();
};

}  // namespace Tavo
