#include "src/ui/menus/LoadingMenu.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

namespace Tavo {

namespace {

// The dots are animated after the text, so the text's own ones go.
std::string WithoutDots(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return text;
}

class LoadingMenuScreen : public I_LoadingScreen {
public:
    explicit LoadingMenuScreen(LoadingMenu* menu) : menu_(menu) {}
    void Open() override {
        if (LoadingMenu* m = menu_.Get()) m->Open();
    }
    void Close() override {
        if (LoadingMenu* m = menu_.Get()) m->Close();
    }

private:
    engine::Ref<LoadingMenu> menu_;
};

}  // namespace

void LoadingMenu::Open(const std::string& shownText, std::function<bool()> condition) {
    doneCondition = std::move(condition);
    if (engine::TextLabel* label = text.Get()) label->SetText(shownText);
    baseText = WithoutDots(shownText);
    MenuScreen::Open();
}

void LoadingMenu::ShowOutsideScreens(const std::string& shownText) {
    doneCondition = nullptr;
    baseText = WithoutDots(shownText);
    OnOpen();
}

void LoadingMenu::HideOutsideScreens() {
    OnClose();
}

void LoadingMenu::Open() {
    Open(TranslationState::current().Loading_In_Progress(), nullptr);
}

std::shared_ptr<I_LoadingScreen> LoadingMenu::AsLoadingScreen() {
    return std::make_shared<LoadingMenuScreen>(this);
}

void LoadingMenu::OnOpen() {
    if (auto* holder = menuHolder.Get()) holder->SetActive(true);
    StopRoutine(dots_);
    dots_ = StartRoutine(Dots());
}

void LoadingMenu::OnClose() {
    // The routine that closes the menu ends by itself right after.
    if (!closingFromDots_) StopRoutine(dots_);
    dots_ = {};
    if (auto* holder = menuHolder.Get()) holder->SetActive(false);
}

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
        if (doneCondition && doneCondition()) {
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
