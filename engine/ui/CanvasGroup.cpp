/*
 * Answers how the active, enabled groups on an object and its ancestors combine, by walking up the
 * parent chain on each query: alphas multiply and the two flags are and-ed, so an object without
 * groups gets 1, true and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {

template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled())
                visit(*g);
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // Keeps products within [0, 1] too: nested groups of 0.5 and 0.4 give 0.2.
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool all = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { all = all && g.interactable(); });
    return all;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool all = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { all = all && g.blocksRaycasts(); });
    return all;
}

}  // namespace engine
