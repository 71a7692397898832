#include "src/tutorials/TutorialBase.h"
#include "src/tutorials/Delay.h"

#include "src/ui/widgets/PopupAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <utility>

namespace Tavo {

void TutorialBase::AddWait(Condition condition) {
    steps.push_back(std::move(condition));
}

void TutorialBase::AddAction(std::function<void()> action) {
    steps.push_back([action = std::move(action)] {
        action();
        return true;
    });
}

void TutorialBase::AddDelay(float seconds) {
    steps.push_back([delay = Delay{seconds, 0.0f, false}]() mutable {
        return delay.IsDone(engine::Time::unscaledTime());
    });
}

void TutorialBase::AddPopup(engine::Ref<engine::SceneObject> popup, Condition condition) {
    AddAction([popup] { SetActive(popup, true); });
    AddWait(std::move(condition));
    AddAction([popup] { HidePopup(popup.Get()); });
}

void TutorialBase::HidePopup(engine::SceneObject* popup) {
    if (!popup) return;
    if (auto* animation = popup->GetComponent<PopupAnimation>())
        animation->Disable();
    else
        popup->SetActive(false);
}

void TutorialBase::SetActive(const engine::Ref<engine::SceneObject>& popup, bool active) {
    if (engine::SceneObject* object = popup.Get(); object && object->activeSelf() != active)
        object->SetActive(active);
}

bool TutorialBase::IsActive(const engine::Ref<engine::SceneObject>& popup) {
    const engine::SceneObject* object = popup.Get();
    return object && object->activeSelf();
}

void TutorialBase::LateUpdate() {
    if (steps.empty()) {
        SetEnabled(false);
        return;
    }
    // Called in place: a delay keeps its clock in the step. A step that queues more steps does not move
    // it (a deque keeps its elements where they are when it grows at the back).
    if (steps.front()()) steps.pop_front();
}

}  // namespace Tavo
