#pragma once
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Tavo {

class TextAdapter;
class TextInputElement;

// The shared text prompt: one or more titled text boxes with cancel and confirm buttons. Escape closes
// like a confirm without calling `onConfirm`.
class TextInputMenu : public MenuScreen {
public:
    // Template fields.
    engine::Ref<TextInputElement> elementTemplate;
    engine::Ref<TextAdapter> cancelButtonText;
    engine::Ref<TextAdapter> confirmButtonText;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::RectTransform> elementsParent;

    std::function<void(const std::vector<std::string>&)> onConfirm;
    CloseMode confirmCloseMode = CloseMode::Current;
    CloseMode cancelCloseMode = CloseMode::Current;
    std::vector<engine::Ref<TextInputElement>> elements;

    // At least one row is expected; the first one opens for editing.
    void Open(const std::string& cancelText, const std::string& confirmText,
              std::function<void(const std::vector<std::string>&)> onConfirmAction, CloseMode confirmMode,
              CloseMode cancelMode, std::vector<TextInputElement*> rows);
    void Open(const std::string& cancelText, const std::string& confirmText,
              std::function<void(const std::vector<std::string>&)> onConfirmAction, CloseMode mode,
              std::vector<TextInputElement*> rows);
    using MenuScreen::Open;

    // A new row from the shared prompt's row template.
    static TextInputElement* Element(const std::string& title, const std::string& initialText);

    // Bound to the template's buttons.
    void Confirm();
    void CancelTextInputMenu();
    void CloseTextBox();

    void OnOpen() override;
    void OnClose() override;
    CloseMode GetCloseMode() const override { return confirmCloseMode; }

private:
    void CloseWithMode(CloseMode mode);
};

}  // namespace Tavo
