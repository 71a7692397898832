#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <deque>
#include <functional>

namespace engine {
class SceneObject;
}

namespace Tavo {

// A guided tutorial as a queue of steps, worked through after the frame's other work: the head step is
// asked once a frame and leaves the queue when it answers true, so at most one step completes per frame.
// With nothing left the component switches itself off.
class TutorialBase : public engine::Behaviour {
public:
    using Condition = std::function<bool()>;

    std::deque<Condition> steps;

    // Waits until `condition` answers true.
    void AddWait(Condition condition);
    // Runs once, in the frame the step reaches the head of the queue.
    void AddAction(std::function<void()> action);
    // Waits `seconds` of real time, counted from the frame the step reaches the head.
    void AddDelay(float seconds);
    // Shows the popup, waits for `condition`, then hides the popup again.
    void AddPopup(engine::Ref<engine::SceneObject> popup, Condition condition);

    // Grown away when the popup has a popup animation, else switched off at once.
    static void HidePopup(engine::SceneObject* popup);
    static void SetActive(const engine::Ref<engine::SceneObject>& popup, bool active);
    static bool IsActive(const engine::Ref<engine::SceneObject>& popup);

protected:
    void LateUpdate() override;
};

}  // namespace Tavo
