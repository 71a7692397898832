#include "src/input/ScreenManager.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Tavo {

namespace {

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

void ScreenManager::OpenScreen(ScreenFactory factory) {
    stack_.push_back(factory);
    if (Screen* old = currentScreen_.Get()) old->OnClose();
    Screen* screen = factory ? factory() : nullptr;
    currentScreen_ = screen;
    if (!screen) return;
    screen->OnOpen();
    float scale = 1;
    if (screen->PauseWhileOpen())
        scale = 0;
    else if (WorldTime* world = WorldTime::main.Get())
        scale = world->TimeScale();
    engine::Time::SetTimeScale(scale);
}

void ScreenManager::CloseCurrent() {
    if (stack_.size() <= 1) return;
    stack_.pop_back();
    ScreenFactory previous = std::move(stack_.back());
    stack_.pop_back();
    OpenScreen(std::move(previous));
}

void ScreenManager::CloseStack() {
    if (stack_.empty()) return;
    ScreenFactory bottom = std::move(stack_.front());
    stack_.clear();
    OpenScreen(std::move(bottom));
}

void ScreenManager::SetStack(ScreenFactory factory) {
    stack_.clear();
    OpenScreen(std::move(factory));
}

void ScreenManager::Update() {
    if (Screen* screen = currentScreen_.Get()) screen->ProcessInput();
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
