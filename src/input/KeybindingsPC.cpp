/*
 * Owns the live key bindings and builds the settings rows that rebind them. OnCreate loads first
 * and then builds one row for each binding, whose buttons point straight at the Keys in the live
 * record. A change made there reaches the file through the save callback, which copies the record
 * into settings before saving. OnLoad goes the other way: it completes the loaded settings,
 * retires the old record and puts a new one in its place.
 */
#include "src/input/KeybindingsPC.h"

#include "src/input/BasicMenu.h"
#include "src/ui/menus/KeybindingElement.h"
#include "src/ui/menus/Menu.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Tavo {

namespace {

// Records replaced by a load stay alive: actions registered before the load still hold their Keys.
std::vector<std::shared_ptr<KeybindingsData>>& Retired() {
    static std::vector<std::shared_ptr<KeybindingsData>> retired;
    return retired;
}

// Views a single Key as a span of one, so Create can treat it like an array. The span refers to
// the Key itself, which must outlive it.
std::span<Key> One(Key& key) {
    return {&key, 1};
}
std::span<const Key> One(const Key& key) {
    return {&key, 1};
}

// Users read the pairs by position, so a file array shorter than its default (an older or hand-edited
// file) is completed from the defaults; extra keys are kept.
void CompleteFromDefaults(KeybindingsData& keys) {
    const KeybindingsData defaults;
    std::apply(
        [&](const auto&... fields) {
            auto complete = [&](const auto& field) {
                // Array fields have size() and are completed; a single Key has none and is
                // skipped.
                if constexpr (requires { field.Get(keys).size(); }) {
                    auto& loaded = field.Get(keys);
                    const auto& fallback = field.Get(defaults);
                    // Only missing positions are filled: a saveLoad array holding just F6 becomes
                    // F6, F9, and an empty one becomes F5, F9.
                    for (size_t i = loaded.size(); i < fallback.size(); ++i) loaded.push_back(fallback[i]);
                }
            };
            (complete(fields), ...);
        },
        KeybindingsData::JsonMembers());
}

// The row's own label: the first one that is not part of a key button.
engine::TextLabel* RowLabel(engine::SceneObject& row) {
    // A key button may carry a label too, so labels with a KeybindingElement above them are passed
    // over; null when no other label exists.
    for (engine::TextLabel* label : row.GetComponentsInChildren<engine::TextLabel>(true))
        if (!label->sceneObject()->GetComponentInParent<KeybindingElement>(true)) return label;
    return nullptr;
}

}  // namespace

// Returned by reference so that OnLoad can replace the record. It is made with the defaults on
// first use, so keys() works before anything is loaded.
std::shared_ptr<KeybindingsData>& KeybindingsPC::current() {
    static std::shared_ptr<KeybindingsData> record = std::make_shared<KeybindingsData>();
    return record;
}

KeybindingsData& KeybindingsPC::keys() {
    return *current();
}

void KeybindingsPC::OnCreate() {
    main = this;
    // Must come before BuildRows, which takes the addresses of Keys inside the record that is
    // current at that moment.
    Load();
    BuildRows();
}

void KeybindingsPC::SaveKeybindings() {
    // Rows edit the live record and not settings, so it is copied over before each save.
    settings = keys();
    Save();
}

void KeybindingsPC::OnLoad() {
    // Done before the copy below, so the live record never lacks a position that its users read.
    CompleteFromDefaults(settings);
    // The old record must be retired before current() is reassigned, or its last owner could
    // vanish and leave registered Key pointers dangling.
    Retired().push_back(current());
    current() = std::make_shared<KeybindingsData>(settings);
}

void KeybindingsPC::BuildRows() {
    if (!bindingTemplate || !keybindingsHolder) return;
    KeybindingsData& k = keys();
    const KeybindingsData defaults;
    // The callback is handed to the rows and can run long after this method, so it looks its owner
    // up at each call instead of keeping a bare pointer.
    engine::Ref<KeybindingsPC> self(this);
    auto save = [self] {
        if (KeybindingsPC* owner = self.Get()) owner->SaveKeybindings();
    };
    auto space = [this](int count) {
        for (int i = 0; i < count; ++i) CreateSpace();
    };

    Create(k.saveLoad, defaults.saveLoad, "Save/Load", save);
    space(3);
    Create(One(k.selectAll), One(defaults.selectAll), "Select_All", save);
    Create(k.copyPaste, defaults.copyPaste, "Copy/Paste", save);
    Create(One(k.duplicate), One(defaults.duplicate), "Duplicate", save);
    Create(One(k.delete_), One(defaults.delete_), "Delete", save);
    space(1);
    Create(k.rotatePart, defaults.rotatePart, "Rotate_Part", save);
    Create(k.flipPart, defaults.flipPart, "Flip_Part", save);
    space(1);
    Create(One(k.undo), One(defaults.undo), "Undo", save);
    Create(One(k.redo), One(defaults.redo), "Redo", save);
    space(3);
    Create(One(k.toggleIgnition), One(defaults.toggleIgnition), "Toggle_Ignition", save);
    Create(k.adjustThrottle, defaults.adjustThrottle, "Adjust throttle", save);
    Create(k.minMaxThrottle, defaults.minMaxThrottle, "Min/Max throttle", save);
    space(1);
    Create(k.turnRocket, defaults.turnRocket, "Turn_Rocket", save);
    space(1);
    Create(One(k.toggleRCS), One(defaults.toggleRCS), "Toggle RCS", save);
    Create(k.moveRCS, defaults.moveRCS, "Move using RCS", save);
    space(1);
    Create(One(k.activateStage), One(defaults.activateStage), "Activate_Stage", save);
    space(1);
    Create(One(k.toggleMap), One(defaults.toggleMap), "Toggle_Map", save);
    space(1);
    Create(k.timewarp, defaults.timewarp, "Timewarp", save);
    space(1);
    Create(k.switchRocket, defaults.switchRocket, "Switch_Rocket", save);
    space(3);
    Create(One(k.toggleConsole), One(defaults.toggleConsole), "Toggle_Console", save);
}

engine::SceneObject* KeybindingsPC::AddCopy(const engine::Ref<engine::SceneObject>& pattern) {
    engine::SceneObject* original = pattern.Get();
    engine::SceneObject* holder = keybindingsHolder.Get();
    if (!original || !holder) return nullptr;
    engine::SceneObject* copy = engine::CloneObject(*original, holder->transform());
    if (copy) copy->SetActive(true);  // templates are usually kept hidden
    return copy;
}

// Makes one row and fits its buttons to the keys: too few are cloned from the first, surplus ones
// are hidden. With one button in the template and the four keys of flipPart, three clones are
// added if kMaxExtraElements allows it.
void KeybindingsPC::Create(std::span<Key> currentKeys, std::span<const Key> defaultKeys,
                           const std::string& label, std::function<void()> onChange) {
    engine::SceneObject* row = AddCopy(bindingTemplate);
    if (!row) return;
    if (engine::TextLabel* text = RowLabel(*row)) text->SetText(FormatLabel(label));

    std::vector<KeybindingElement*> elements = row->GetComponentsInChildren<KeybindingElement>(true);
    if (!elements.empty()) {
        KeybindingElement* first = elements.front();
        engine::Transform* parent = first->sceneObject()->transform()->parent();
        // The cap limits how many buttons a long array from the file can add to a row.
        for (int copies = 0; elements.size() < currentKeys.size() && copies < kMaxExtraElements; ++copies) {
            KeybindingElement* copy = engine::CloneObject(*first, parent);
            if (!copy) break;
            // Right after the last key button, so the keys keep their order in the row.
            copy->sceneObject()->transform()->SetSiblingIndex(
                elements.back()->sceneObject()->transform()->GetSiblingIndex() + 1);
            elements.push_back(copy);
        }
    }

    engine::SceneObject* holder = nullptr;
    if (BasicMenu* settingsMenu = Menu::settings.Get()) holder = settingsMenu->menuHolder.Get();
    // Stays below the number of keys when cloning stopped early; the remaining keys keep their
    // values but get no button.
    const size_t bound = std::min(elements.size(), currentKeys.size());
    for (size_t i = 0; i < bound; ++i) {
        // A file may hold more keys than the defaults: those reset to themselves.
        const Key& fallback = i < defaultKeys.size() ? defaultKeys[i] : currentKeys[i];
        // The button gets the address of the live Key, so the array behind currentKeys must not
        // grow or shrink while the row is in use.
        elements[i]->Initialize(holder, &currentKeys[i], fallback, onChange);
        bindingElements.emplace_back(elements[i]);
    }
    // Buttons of the template beyond the keys would rebind nothing.
    for (size_t i = bound; i < elements.size(); ++i) elements[i]->sceneObject()->SetActive(false);
}

void KeybindingsPC::CreateSpace() {
    AddCopy(spaceTemplate);
}

void KeybindingsPC::CreateText(const std::string& text) {
    engine::SceneObject* copy = AddCopy(textTemplate);
    if (!copy) return;
    if (engine::TextLabel* label = copy->GetComponentInChildren<engine::TextLabel>(true))
        label->SetText(text);
}

void KeybindingsPC::ResetKeybindings() {
    // A copy: a reset's save must not disturb the walk.
    const std::vector<engine::Ref<KeybindingElement>> elements = bindingElements;
    // Elements whose reference no longer resolves are skipped. The others reset themselves one at
    // a time.
    for (const engine::Ref<KeybindingElement>& element : elements)
        if (KeybindingElement* e = element.Get()) e->ResetToDefault();
}

// Only labels with an underscore are changed: "Select_All" becomes "Select all", while "Toggle
// RCS" keeps its capitals because it is written with a space.
std::string KeybindingsPC::FormatLabel(const std::string& label) {
    if (label.find('_') == std::string::npos) return label;
    std::string shown = label;
    // Bytes past the first: ASCII letters lowered, anything else (UTF-8 included) kept.
    for (size_t i = 1; i < shown.size(); ++i) {
        char& c = shown[i];
        c = c == '_' ? ' ' : engine::AsciiCase::Lower(c);
    }
    return shown;
}

}  // namespace Tavo
