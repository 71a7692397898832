#pragma once
#include "src/foundation/events/MenuAwaitable.h"
#include "src/input/CloseMode.h"
#include "src/input/Screen.h"
#include "src/ui/menus/CancelButtonMode.h"
#include "src/ui/menus/MenuElement.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {

class ButtonBuilder;

// Ready-made dialogs on the shared options menu, described as element lists.
class MenuGenerator {
public:
    using TextFunction = std::function<std::string()>;
    using Action = std::function<void()>;

    static void OpenMenu(CancelButtonMode cancelButton, CloseMode closeMode,
                         std::vector<MenuElement> elements);
    static ScreenFactory CreateOptionsMenu(CancelButtonMode cancelButton, CloseMode closeMode, Action onOpen,
                                           Action onClose, std::vector<MenuElement> elements);
    // All buttons get the width of the widest. `closeMode` is what Escape closes.
    static void OpenButtonList(TextFunction title, std::vector<std::shared_ptr<ButtonBuilder>> buttons,
                               CloseMode closeMode = CloseMode::None);
    static void OpenTwoOptions(TextFunction title, TextFunction firstText, TextFunction secondText,
                               Action firstAction, Action secondAction);
    static void OpenConfirmation(CloseMode closeMode, TextFunction text, TextFunction confirmText,
                                 Action confirmAction, TextFunction cancelText = nullptr,
                                 Action cancelAction = nullptr);
    static void OpenConfirmationWithHooks(CloseMode closeMode, Action onOpen, Action onClose,
                                          TextFunction text, TextFunction confirmText, Action confirmAction,
                                          TextFunction cancelText, Action cancelAction);
    // True for confirm, false for cancel and for a close by Escape.
    static MenuAwaitable<bool> AskAsync(CloseMode closeMode, TextFunction text, TextFunction confirmText,
                                        TextFunction cancelText = nullptr);
};

}  // namespace Tavo
