/*
 * Holds the process-wide translation table together with an index from key to entry. The first
 * call to an accessor builds the English table, and later calls share that one state.
 * SetTranslation swaps in a new table and index, then notifies listeners. Index pointers lead into
 * the current table, so both must be replaced together.
 */
#include "src/translations/TranslationState.h"
#include "src/translations/TranslationProperty.h"

#include <memory>

namespace Tavo {

namespace {

struct State {
    std::string currentName;
    std::unique_ptr<Tavo_Translation> current;
    std::unordered_map<std::string, TranslationField*> fieldsByName;
    Variables::Event_Local onChange;
};

void Replace(State& state, std::string_view name, Tavo_Translation translation) {
    auto table = std::make_unique<Tavo_Translation>(std::move(translation));
    std::unordered_map<std::string, TranslationField*> byName;
    byName.reserve(Tavo_Translation::Properties().size());
    // If two properties shared a name, emplace would keep the first one's entry.
    for (const TranslationProperty& property : Tavo_Translation::Properties())
        byName.emplace(property.name, &property.GetValue(*table));
    // The old table goes only after the new one is complete, so a failure leaves the old one current.
    state.currentName = std::string(name);
    // Moving the unique_ptr leaves the table at its heap address, so the pointers gathered in
    // byName stay valid.
    state.current = std::move(table);
    state.fieldsByName = std::move(byName);
}

// Made at the first use, with the built-in English current.
State& Get() {
    static State state = [] {
        State made;
        Replace(made, TranslationState::kDefault, Tavo_Translation());
        return made;
    }();
    return state;
}

}  // namespace

const std::string& TranslationState::currentName() {
    return Get().currentName;
}

Tavo_Translation& TranslationState::current() {
    return *Get().current;
}

const std::unordered_map<std::string, TranslationField*>& TranslationState::fieldsByName() {
    return Get().fieldsByName;
}

const TranslationField* TranslationState::GetField(std::string_view key) {
    const auto& byName = Get().fieldsByName;
    const auto found = byName.find(std::string(key));
    return found == byName.end() ? nullptr : found->second;
}

Variables::Event_Local& TranslationState::onChange() {
    return Get().onChange;
}

void TranslationState::SetTranslation(std::string_view name, Tavo_Translation translation) {
    State& state = Get();
    // Only default over default is skipped; setting "Non-Default" twice replaces the table and
    // fires both times.
    if (name == kDefault && state.currentName == kDefault) return;
    Replace(state, name, std::move(translation));
    state.onChange.Invoke();
}

}  // namespace Tavo
