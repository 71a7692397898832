/*
 * Turns requests for a button list, a choice or a confirmation into element lists for the shared
 * options menu. Each opener goes through CreateOptionsMenu, which makes a screen factory from the
 * elements, and hands the result to the screen manager. The simpler openers fill in defaults and
 * call the more general ones, and AskAsync puts an awaitable answer on top of the confirmation.
 * Labels travel as functions, not as finished strings.
 */
#include "src/ui/menus/MenuGenerator.h"

#include "src/input/ScreenManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/menus/TextBuilder.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Tavo {
namespace {

// Returns a function, so the translation is read when the label asks for its text and not when the
// dialog is described.
MenuGenerator::TextFunction TranslatedCancel() {
    return [] { return std::string(TranslationState::current().Cancel()); };
}

// Without a screen manager the request is dropped and the factory is never run.
void OpenOnScreenManager(ScreenFactory factory) {
    if (ScreenManager* screens = ScreenManager::main.Get()) screens->OpenScreen(std::move(factory));
}

}  // namespace

void MenuGenerator::OpenMenu(CancelButtonMode cancelButton, CloseMode closeMode,
                             std::vector<MenuElement> elements) {
    OpenOnScreenManager(CreateOptionsMenu(
        cancelButton, closeMode, [] {}, [] {}, std::move(elements)));
}

ScreenFactory MenuGenerator::CreateOptionsMenu(CancelButtonMode cancelButton, CloseMode closeMode,
                                               Action onOpen, Action onClose,
                                               std::vector<MenuElement> elements) {
    OptionsMenu* menu = Menu::options.Get();
    // Callers still get a callable factory when there is no options menu; it just yields no
    // screen.
    if (!menu) return [] { return static_cast<Screen*>(nullptr); };
    return menu->CreateDelegate(closeMode, cancelButton, std::move(onOpen), std::move(onClose),
                                std::move(elements));
}

void MenuGenerator::OpenButtonList(TextFunction title, std::vector<std::shared_ptr<ButtonBuilder>> buttons,
                                   CloseMode closeMode) {
    std::vector<MenuElement> elements;
    // An empty title function leaves out both the text and the gap below it.
    if (title) {
        elements.push_back(MenuElementBuilder::ToElement(TextBuilder::Create(std::move(title))));
        elements.push_back(ElementGenerator::VerticalSpace(50));
    }
    // The sync builder is created before the loop because the buttons are then given the same
    // `syncer` variable that was passed to it.
    std::shared_ptr<SyncerHolder> syncer;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    // A null button becomes an empty element and keeps its place in the list.
    for (const std::shared_ptr<ButtonBuilder>& button : buttons)
        elements.push_back(MenuElementBuilder::ToElement(button ? button->SetSyncer(syncer) : nullptr));
    OpenOnScreenManager(CreateOptionsMenu(
        CancelButtonMode::None, closeMode, [] {}, [] {}, std::move(elements)));
}

void MenuGenerator::OpenTwoOptions(TextFunction title, TextFunction firstText, TextFunction secondText,
                                   Action firstAction, Action secondAction) {
    // Either choice closes the whole stack, while the cancel button closes just this menu and has
    // no action. The buttons are created without a syncer, since OpenButtonList gives them one.
    OpenButtonList(
        std::move(title),
        {
            ButtonBuilder::Create(nullptr, std::move(firstText), std::move(firstAction), CloseMode::Stack)
                ->SetMinSize(300, 60),
            ButtonBuilder::Create(nullptr, std::move(secondText), std::move(secondAction), CloseMode::Stack)
                ->SetMinSize(300, 60),
            ButtonBuilder::Create(nullptr, TranslatedCancel(), nullptr, CloseMode::Current)
                ->SetMinSize(300, 60),
        });
}

void MenuGenerator::OpenConfirmation(CloseMode closeMode, TextFunction text, TextFunction confirmText,
                                     Action confirmAction, TextFunction cancelText, Action cancelAction) {
    // Only the cancel side has defaults; the question, the confirm text and the confirm action are
    // passed on as they come.
    if (!cancelText) cancelText = TranslatedCancel();
    if (!cancelAction) cancelAction = [] {};
    OpenConfirmationWithHooks(
        closeMode, [] {}, [] {}, std::move(text), std::move(confirmText), std::move(confirmAction),
        std::move(cancelText), std::move(cancelAction));
}

void MenuGenerator::OpenConfirmationWithHooks(CloseMode closeMode, Action onOpen, Action onClose,
                                              TextFunction text, TextFunction confirmText,
                                              Action confirmAction, TextFunction cancelText,
                                              Action cancelAction) {
    // Both buttons receive this one syncer, so the sync builder has to be created ahead of them.
    // Both also close by the dialog's own `closeMode`, whichever is pressed.
    std::shared_ptr<SyncerHolder> syncer;
    auto sync = SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize);
    auto cancel = ButtonBuilder::Create(syncer, std::move(cancelText), std::move(cancelAction), closeMode)
                      ->SetMinSize(250, 60);
    auto confirm = ButtonBuilder::Create(syncer, std::move(confirmText), std::move(confirmAction), closeMode)
                       ->SetMinSize(250, 60);
    // The question stands above a horizontal group in which the sync element comes first, then
    // cancel, then confirm; changing the order here changes the order of the buttons.
    std::vector<MenuElement> elements = {
        MenuElementBuilder::ToElement(TextBuilder::Create(std::move(text))),
        ElementGenerator::VerticalSpace(50),
        ElementGenerator::HorizontalGroup(
            [](engine::LayoutGroup* group) {
                group->SetSpacing(10);
                // With the pivot in the middle, the group grows evenly to both sides when its
                // width changes.
                if (engine::RectTransform* rect = engine::RectTransform::Of(*group->sceneObject()))
                    rect->SetPivot({0.5f, 0.5f});
            },
            true, true,
            {MenuElementBuilder::ToElement(sync), MenuElementBuilder::ToElement(cancel),
             MenuElementBuilder::ToElement(confirm)}),
    };
    // The options menu adds no cancel button of its own, because the group above already has one.
    OpenOnScreenManager(CreateOptionsMenu(CancelButtonMode::None, closeMode, std::move(onOpen),
                                          std::move(onClose), std::move(elements)));
}

MenuAwaitable<bool> MenuGenerator::AskAsync(CloseMode closeMode, TextFunction text, TextFunction confirmText,
                                            TextFunction cancelText) {
    // Copies of the awaitable share one result: the callbacks below set it through their captured
    // copies, and the caller sees it through the returned one.
    MenuAwaitable<bool> answer;
    if (!cancelText) cancelText = TranslatedCancel();
    // A close by Escape answers false, so no awaiter is left waiting; covering the dialog does not.
    auto onClose = [answer]() mutable {
        // The completion test keeps a close that follows a button's answer from setting a second
        // result. The key test leaves other closes unanswered here, so a button's own action can
        // still supply the answer.
        if (!answer.IsCompleted() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
            answer.SetResult(false);
    };
    // Calls the variant with hooks directly, because OpenConfirmation would install an empty close
    // hook and Escape would then give no answer.
    OpenConfirmationWithHooks(
        closeMode, [] {}, onClose, std::move(text), std::move(confirmText),
        [answer]() mutable { answer.SetResult(true); }, std::move(cancelText),
        [answer]() mutable { answer.SetResult(false); });
    return answer;
}

}  // namespace Tavo
