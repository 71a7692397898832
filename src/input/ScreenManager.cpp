#include "src/input/ScreenManager.h"

#include "src/app/services/WorldTime.h"
#include "src/input/MenuScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/WidgetInput.h"

namespace Tavo {

namespace {

bool TextFieldHasKeyboard() {
    const auto* field = dynamic_cast<const engine::InputField*>(engine::WidgetInput::selected());
    return field && field->isFocused();
}

// After pointer input, before the screens' own per-frame work.
const bool kOrdered = (engine::TypeRegistry::SetExecutionOrder<ScreenManager>(-100), true);

}  // namespace

void ScreenManager::OnCreate() {
    (void)kOrdered;
    main = this;
    if (selfInitialize) {
        engine::Ref<Screen> screen = initialScreen;
        SetStack([screen]() -> Screen* { return screen.Get(); });
    } else {
        engine::Time::SetTimeScale(0);  // paused until the scene manager opens a screen
    }
    // Over the scene's first screen; a scene that opens its first screen later leaves the carried one
    // showing by itself until its owner closes it.
    if (Screen* carried = carried_.Get(); carried && carried == carryOver.Get() && !stack_.empty()) {
        engine::Ref<Screen> screen = carried_;
        OpenScreen([screen]() -> Screen* { return screen.Get(); });
    }
    carried_ = nullptr;
}

bool ScreenManager::Push(ScreenFactory factory) {
    stack_.push_back(std::move(factory));
    if (Screen* old = currentScreen_.Get()) old->OnClose();
    // Called after the old screen closed: a menu reused for the new screen clears itself on close.
    Screen* screen = stack_.back() ? stack_.back()() : nullptr;
    currentScreen_ = screen;
    if (!screen) return false;
    Opened(*screen);
    return true;
}

void ScreenManager::Opened(Screen& screen) {
    screen.OnOpen();
    float scale = 1;
    if (screen.PauseWhileOpen())
        scale = 0;
    else if (WorldTime* world = WorldTime::main.Get())
        scale = world->TimeScale();
    engine::Time::SetTimeScale(scale);
}

void ScreenManager::Restore(std::vector<ScreenFactory> before) {
    // Without a current screen no key or pointer would reach anything any more: the player keeps the
    // screen they had, opened again by its own factory.
    engine::Log::Error("ScreenManager: a screen factory returned no screen; the previous screen stays");
    stack_ = std::move(before);
    Screen* screen = !stack_.empty() && stack_.back() ? stack_.back()() : nullptr;
    currentScreen_ = screen;
    if (screen) Opened(*screen);
}

void ScreenManager::OpenScreen(ScreenFactory factory) {
    std::vector<ScreenFactory> before = stack_;
    if (!Push(std::move(factory))) Restore(std::move(before));
}

void ScreenManager::CloseCurrent() {
    if (stack_.size() <= 1) return;
    std::vector<ScreenFactory> before = stack_;
    stack_.pop_back();
    ScreenFactory previous = std::move(stack_.back());
    stack_.pop_back();
    if (!Push(std::move(previous))) Restore(std::move(before));
}

void ScreenManager::CloseStack() {
    if (stack_.empty()) return;
    std::vector<ScreenFactory> before = stack_;
    ScreenFactory bottom = std::move(stack_.front());
    stack_.clear();
    if (!Push(std::move(bottom))) Restore(std::move(before));
}

void ScreenManager::SetStack(ScreenFactory factory) {
    std::vector<ScreenFactory> before = std::move(stack_);
    stack_.clear();
    if (!Push(std::move(factory))) Restore(std::move(before));
}

void ScreenManager::Update() {
    Screen* screen = currentScreen_.Get();
    if (!screen) return;
    // Letters typed into a field are text, not key bindings: "m" in a rocket's name must not open the
    // map. Escape still closes a menu by its close mode.
    if (TextFieldHasKeyboard()) {
        if (auto* menu = dynamic_cast<MenuScreen*>(screen)) menu->ProcessEscape();
        return;
    }
    screen->ProcessInput();
}

void ScreenManager::OnDestroy() {
    if (Screen* screen = currentScreen_.Get()) {
        if (screen == carryOver.Get())
            carried_ = screen;
        else
            screen->OnClose();
    }
    if (main.Get() == this) main = nullptr;
}

}  // namespace Tavo
