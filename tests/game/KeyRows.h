#pragma once
#include "src/input/KeybindingsPC.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

namespace Tavo::testing {

// The rows of the settings' key list, in the list's order.
inline std::vector<engine::SceneObject*> KeyRows() {
    std::vector<engine::SceneObject*> rows;
    engine::Transform* holder = KeybindingsPC::main->keybindingsHolder->transform();
    for (size_t i = 0; i < holder->childCount(); ++i) rows.push_back(holder->GetChild(i)->sceneObject());
    return rows;
}

// The label a key row shows, or "" for a space.
inline std::string RowText(const engine::SceneObject* row) {
    const engine::SceneObject* label = row->Find("Label");
    if (!label) return "";
    return label->GetComponent<engine::TextLabel>()->text();
}

// The first key row that shows `text`, null if none does.
inline engine::SceneObject* FindKeyRow(const std::string& text) {
    for (engine::SceneObject* row : KeyRows())
        if (RowText(row) == text) return row;
    return nullptr;
}

}  // namespace Tavo::testing
