/*
 * Runs a text prompt made of rows that the caller creates with Element and hands to Open. Open
 * replaces the previous rows, lays out the new ones, shows the prompt and starts editing in the
 * first box. Confirm and cancel each close with their own mode, first the boxes' screens and then
 * the prompt; only Confirm goes on to collect the texts and pass them to the callback.
 */
#include "src/ui/menus/TextInputMenu.h"

#include "src/ui/menus/Menu.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cctype>

namespace Tavo {

namespace {

// CloseMode::None matches neither branch and leaves the screen open.
void CloseScreenByMode(MenuScreen* screen, CloseMode mode) {
    if (!screen) return;
    if (mode == CloseMode::Stack)
        screen->CloseStack();
    else if (mode == CloseMode::Current)
        screen->Close();
}

}  // namespace

void TextInputMenu::Open(const std::string& cancelText, const std::string& confirmText,
                         std::function<void(const std::vector<std::string>&)> onConfirmAction,
                         CloseMode confirmMode, CloseMode cancelMode, std::vector<TextInputElement*> rows) {
    // The last prompt's rows live until here, because closing only hides them and Confirm reads
    // them afterwards. The rows passed in must be new and non-null: one still listed in `elements`
    // would be destroyed here.
    for (const engine::Ref<TextInputElement>& old : elements)
        if (TextInputElement* row = old.Get()) engine::Destroy(row->sceneObject());
    if (TextAdapter* t = cancelButtonText.Get()) t->SetText(cancelText);
    if (TextAdapter* t = confirmButtonText.Get()) t->SetText(confirmText);
    onConfirm = std::move(onConfirmAction);
    confirmCloseMode = confirmMode;
    cancelCloseMode = cancelMode;
    elements.assign(rows.begin(), rows.end());
    engine::SceneObject* holderObject = holder ? holder->sceneObject() : nullptr;
    for (TextInputElement* row : rows) {
        if (TextBox* box = row->textBox.Get()) box->SetHolder(holderObject);
        if (elementsParent)
            row->sceneObject()->transform()->SetParent(elementsParent->sceneObject()->transform(), false);
        row->sceneObject()->transform()->SetLocalScale({1, 1, 1});
    }
    // Laid out once all rows are in place and before the prompt opens, so it opens with its sizes
    // settled.
    engine::UI::UpdateAllCanvases();
    engine::UI::RebuildLayoutNow(elementsParent.Get());
    MenuScreen::Open();
    // Opened after the prompt itself; CloseWithMode goes the other way, boxes first.
    if (!rows.empty())
        if (TextBox* box = rows.front()->textBox.Get()) box->Open();
}

void TextInputMenu::Open(const std::string& cancelText, const std::string& confirmText,
                         std::function<void(const std::vector<std::string>&)> onConfirmAction, CloseMode mode,
                         std::vector<TextInputElement*> rows) {
    Open(cancelText, confirmText, std::move(onConfirmAction), mode, mode, std::move(rows));
}

// Returns null when there is no prompt or no row template. The new row has no parent until Open
// places it.
TextInputElement* TextInputMenu::Element(const std::string& title, const std::string& initialText) {
    TextInputMenu* menu = Menu::textInput.Get();
    if (!menu || !menu->elementTemplate) return nullptr;
    TextInputElement* row = engine::CloneObject(*menu->elementTemplate.Get());
    // An empty title counts as blank too, since `all_of` is true for an empty range. Taking
    // `unsigned char` matters: `isspace` is undefined for the negative values that UTF-8 bytes can
    // have as plain `char`.
    const bool blank =
        std::all_of(title.begin(), title.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) {
        if (row->titleTextHolder) row->titleTextHolder->sceneObject()->SetActive(false);
        // The row gives up the title's room too, or the prompt opens with an empty band over its field.
        engine::RectTransform* rowRect = engine::RectTransform::Of(row->sceneObject()->transform());
        const engine::RectTransform* boxRect =
            row->textBox ? engine::RectTransform::Of(row->textBox->sceneObject()->transform()) : nullptr;
        // Only the height changes: a row 120 high over a box 80 high shrinks to 80.
        if (rowRect && boxRect)
            rowRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, boxRect->rect().height);
    } else if (TextAdapter* t = row->titleText.Get()) {
        t->SetText(title);
    }
    if (TextBox* box = row->textBox.Get()) box->SetText(initialText);
    return row;
}

void TextInputMenu::Confirm() {
    // Closed before the callback runs, so this close can't take away a screen the callback opens.
    CloseWithMode(confirmCloseMode);
    std::vector<std::string> texts;
    for (const engine::Ref<TextInputElement>& ref : elements) {
        TextInputElement* row = ref.Get();
        TextBox* box = row ? row->textBox.Get() : nullptr;
        // A missing row or box still adds an empty string, so each index matches its row: with the
        // second of three gone, the callback gets the first text, "" and the third.
        texts.push_back(box ? box->Text().value_or(std::string()) : std::string());
    }
    if (onConfirm) onConfirm(texts);
}

void TextInputMenu::CancelTextInputMenu() {
    CloseWithMode(cancelCloseMode);
}

void TextInputMenu::CloseWithMode(CloseMode mode) {
    // Each box may have a screen of its own, which would stay open if only the prompt were closed.
    for (const engine::Ref<TextInputElement>& ref : elements)
        if (TextInputElement* row = ref.Get())
            if (TextBox* box = row->textBox.Get()) CloseScreenByMode(box->GetScreenMenu(), mode);
    CloseScreenByMode(this, mode);
}

void TextInputMenu::CloseTextBox() {
    for (const engine::Ref<TextInputElement>& ref : elements)
        if (TextInputElement* row = ref.Get())
            if (TextBox* box = row->textBox.Get()) box->Close();
}

void TextInputMenu::OnOpen() {
    if (holder) holder->sceneObject()->SetActive(true);
}

void TextInputMenu::OnClose() {
    if (holder) holder->sceneObject()->SetActive(false);
}

}  // namespace Tavo
