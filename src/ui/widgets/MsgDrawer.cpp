#include "src/ui/widgets/MsgDrawer.h"

#include "src/foundation/logging/NoLogger.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <string>

namespace Tavo {

MsgLogger& MsgDrawer::MainOrNone() {
    static NoLogger dropped;
    if (MsgDrawer* drawer = main.Get()) return *drawer;
    return dropped;
}

void MsgDrawer::OnCreate() {
    main = this;
}

void MsgDrawer::Log(std::string_view message) {
    Log(message, false);
}

void MsgDrawer::Log(std::string_view message, bool big) {
    if (text) text->SetText(std::string(message));
    big_ = big;
    startTime = engine::Time::unscaledTime();
    SetEnabled(true);
    if (text) text->sceneObject()->SetActive(true);
    Step();
}

void MsgDrawer::Hide() {
    startTime = engine::Time::unscaledTime() - currentAnimation().Length();
    Step();
}

void MsgDrawer::Update() {
    Step();
}

void MsgDrawer::Step() {
    const ToastClip& clip = currentAnimation();
    const float elapsed = engine::Time::unscaledTime() - startTime;
    if (elapsed < clip.Length()) {
        if (text) clip.Sample(*text->sceneObject(), elapsed);
        return;
    }
    if (text) text->sceneObject()->SetActive(false);
    SetEnabled(false);
}

}  // namespace Tavo
