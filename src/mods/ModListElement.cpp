/*
 * Ties one row of the mods window to a single flag in ModsSettings. Init stores two closures,
 * isActive to read the flag and toggle to flip and save it; a button press runs toggle, which then
 * has UpdateView redraw the row from isActive. The row keeps no copy of the current flag, only its
 * value at binding, which IsChanged compares against. Until Init has run, a row shows as inactive
 * and reports no change.
 */
#include "src/mods/ModListElement.h"

#include "src/mods/ModsSettings.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Tavo {
namespace {

void SetText(const engine::Ref<TextAdapter>& field, const std::string& text) {
    if (TextAdapter* adapter = field.Get()) adapter->SetText(text);
}

std::string KindName(ModListElement::Kind kind) {
    Tavo_Translation& table = TranslationState::current();
    switch (kind) {
        case ModListElement::Kind::TexturesPack:
            return table.TexturePack_Name().ToText();
        case ModListElement::Kind::AssetsPack:
            return table.AssetPack_Name().ToText();
        case ModListElement::Kind::Mod:
            break;
    }
    return table.Mod_Name().ToText();
}

}  // namespace

void ModListElement::Init(const EntryData& entry) {
    const Kind kind = entry.kind;
    const std::string id = entry.id;
    // Read through the settings each time: the map may be rebuilt when the file is loaded again.
    isActive = [kind, id] {
        ModsSettings* settings = ModsSettings::main();
        // Without a settings object the row counts as active, and toggle then has nowhere to store
        // a change, so a press leaves it active.
        if (!settings) return true;
        const auto& flags = settings->FlagsOf(kind);
        // Uses find, not operator[], so asking never adds an id to the map. An id with no entry
        // counts as active.
        const auto found = flags.find(id);
        return found == flags.end() || found->second;
    };
    initialState = isActive();
    const engine::Ref<ModListElement> self(this);
    toggle = [self, kind, id] {
        ModListElement* row = self.Get();
        if (!row) return;
        // An id with no entry reads as true, so the first press stores false under it and the next
        // stores true.
        const bool now = !row->isActive();
        if (ModsSettings* settings = ModsSettings::main()) {
            settings->FlagsOf(kind)[id] = now;
            settings->SaveAll();
        }
        row->UpdateView();
    };
    if (Button* button = switchButton.Get())
        button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(this), [self] {
            if (ModListElement* row = self.Get()) row->toggle();
        });

    SetText(nameText, entry.displayName);
    SetText(typeText, KindName(kind));
    SetText(authorText, TranslationState::current().Author_Name().InjectText(entry.author, "name").GetText());
    UpdateView();
}

void ModListElement::UpdateView() {
    // Calling an empty std::function throws, so the test for a bound isActive must come first.
    const bool active = isActive && isActive();
    if (Button* button = switchButton.Get())
        if (TextAdapter* label = button->sceneObject()->GetComponentInChildren<TextAdapter>(true)) {
            Tavo_Translation& table = TranslationState::current();
            // The label names what a press will do, not the present state: an active row offers
            // Disable.
            label->SetText(active ? table.Disable().ToText() : table.Enable().ToText());
        }
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(active ? 1.0f : kInactiveAlpha);
}

bool ModListElement::IsChanged() const {
    return isActive && isActive() != initialState;
}

}  // namespace Tavo
