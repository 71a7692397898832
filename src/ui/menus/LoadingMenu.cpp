/*
 * Shows a loading text with moving dots, either on the screen stack or, where there is no screen
 * manager, by itself. Open tries the stack first and checks whether the menu became current;
 * `shownAlone_` remembers the other way so that Close can undo it. OnOpen starts a routine that
 * redraws the dots and polls the done condition, which means the menu can be closed from inside
 * its own routine.
 */
#include "src/ui/menus/LoadingMenu.h"

#include "src/input/ScreenManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

namespace Tavo {

namespace {

// The dots are animated after the text, so the text's own ones go.
std::string WithoutDots(std::string text) {
    // Every dot goes, not just the trailing ones: "Step 1. Loading..." becomes "Step 1 Loading".
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return text;
}

class LoadingMenuScreen : public I_LoadingScreen {
public:
    LoadingMenuScreen(LoadingMenu* menu, std::string text) : menu_(menu), text_(std::move(text)) {}
    void Open() override {
        if (LoadingMenu* m = menu_.Get()) m->Open(text_, nullptr);
    }
    void Close() override {
        if (LoadingMenu* m = menu_.Get()) m->Close();
    }

private:
    engine::Ref<LoadingMenu> menu_;
    std::string text_;
};

}  // namespace

void LoadingMenu::Open(const std::string& shownText, std::function<bool()> condition) {
    // The condition and base text are set before opening, because OnOpen starts the routine that
    // reads them.
    doneCondition = std::move(condition);
    if (engine::TextLabel* label = text.Get()) label->SetText(shownText);
    baseText = WithoutDots(shownText);
    MenuScreen::Open();
    if (IsCurrent())
        shownAlone_ = false;
    else
        ShowAloneWithoutStack();
}

void LoadingMenu::ShowAloneWithoutStack() {
    // If the notice is already up, OnOpen isn't repeated; the running routine picks up the new
    // base text at its next step.
    if (ScreenManager::main || isShown()) return;
    shownAlone_ = true;
    OnOpen();
}

void LoadingMenu::Close() {
    if (shownAlone_ && !IsCurrent()) {
        shownAlone_ = false;
        // No stack holds the menu in this case, so OnClose is called directly.
        OnClose();
        return;
    }
    MenuScreen::Close();
}

bool LoadingMenu::isShown() const {
    const engine::SceneObject* holder = menuHolder.Get();
    return holder && holder->activeSelf();
}

void LoadingMenu::OpenOverSceneChange(const std::string& shownText) {
    ScreenManager::carryOver = this;
    Open(shownText, nullptr);
}

void LoadingMenu::CloseAfterSceneChange() {
    // Cleared only while it still names this menu, so another menu's claim survives.
    if (ScreenManager::carryOver.Get() == this) ScreenManager::carryOver = nullptr;
    Close();
    // A scene without a screen stack took nobody over: the notice goes by itself.
    if (isShown() && !IsCurrent()) OnClose();
}

void LoadingMenu::Open() {
    Open(TranslationState::current().Loading_In_Progress(), nullptr);
}

std::shared_ptr<I_LoadingScreen> LoadingMenu::AsLoadingScreen(std::string shownText) {
    return std::make_shared<LoadingMenuScreen>(this, std::move(shownText));
}

void LoadingMenu::OnOpen() {
    if (auto* holder = menuHolder.Get()) holder->SetActive(true);
    // Without this, a second opening would leave two routines writing to the same label.
    StopRoutine(dots_);
    dots_ = StartRoutine(Dots());
}

void LoadingMenu::OnClose() {
    // The routine that closes the menu ends by itself right after.
    if (!closingFromDots_) StopRoutine(dots_);
    dots_ = {};
    if (auto* holder = menuHolder.Get()) holder->SetActive(false);
}

// Step 5 gives 5 % 4 = 1: one visible dot and two transparent ones.
std::string LoadingMenu::DotsSuffix(int k) {
    switch (k % 4) {
        case 0:
            return "<color=#00000000>...</color>";
        case 1:
            return ".<color=#00000000>..</color>";
        case 2:
            return "..<color=#00000000>.</color>";
        default:
            return "...";
    }
}

engine::Routine LoadingMenu::Dots() {
    for (int k = 0;; ++k) {
        // Tested before the first wait, so a condition that already holds closes the menu without
        // a dots step. With no condition the loop runs until OnClose stops it.
        if (doneCondition && doneCondition()) {
            // The flag keeps OnClose from stopping the routine that is still executing this call.
            closingFromDots_ = true;
            Close();
            closingFromDots_ = false;
            co_return;
        }
        if (engine::TextLabel* label = text.Get()) label->SetText(baseText + DotsSuffix(k));
        co_await engine::RealSeconds{kDotSeconds};
    }
}

}  // namespace Tavo
