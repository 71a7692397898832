#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class SceneObject;

// Fades, locks or lets pointer input through a whole subtree of the interface at once. Groups nest by
// multiplying: a graphic's alpha is the product of the alphas of the enabled groups on its object and
// above it, and one group that is not interactable (or does not block) is enough for the whole subtree.
class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to [0, 1]
    // Widgets below take input.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Graphics below take part in the toolkit's hit tests (and so hide what is under them).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

    // The combined effect of the groups on `object` and its ancestors.
    static float AlphaOf(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);

private:
    friend class UIFields;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
