#include "src/input/Pointcast.h"

#include "src/app/SceneLoader.h"
#include "src/app/services/BuildUIPositioner.h"
#include "src/input/PointerBlocker.h"
#include "src/input/Touchable.h"
#include "src/input/TouchPosition.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo {

namespace {

const engine::RectTransform* RectOf(Touchable* touchable) {
    auto* component = dynamic_cast<engine::Component*>(touchable);
    return component ? engine::RectTransform::Of(component->transform()) : nullptr;
}

int LayoutPriorityOf(Touchable* touchable) {
    auto* button = dynamic_cast<Button*>(touchable);
    return button ? button->layoutPriority : 0;
}

}  // namespace

void Pointcast::Register(Touchable* touchable) {
    touchables.push_back(touchable);
    Sort();
    if (const engine::RectTransform* rect = RectOf(touchable)) {
        auto* canvas = rect->sceneObject()->GetComponentInParent<engine::Canvas>(true);
        canvasByTransform[rect] = canvas;
    }
    ++version_;
}

void Pointcast::Unregister(Touchable* touchable) {
    auto it = std::find(touchables.begin(), touchables.end(), touchable);
    if (it != touchables.end()) touchables.erase(it);
    if (const engine::RectTransform* rect = RectOf(touchable)) canvasByTransform.erase(rect);
    ++version_;
}

void Pointcast::AddDirect(Touchable* touchable) {
    touchables.push_back(touchable);
    ++version_;
}

void Pointcast::RemoveDirect(Touchable* touchable) {
    auto it = std::find(touchables.begin(), touchables.end(), touchable);
    if (it != touchables.end()) touchables.erase(it);
    ++version_;
}

int Pointcast::ComparePriority(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t shared = std::min(a.size(), b.size());
    for (size_t i = 0; i < shared; ++i)
        if (a[i] != b[i]) return b[i] > a[i] ? 1 : -1;  // compared, not subtracted: keys may be large
    if (a.size() == b.size()) return 0;
    return b.size() > a.size() ? 1 : -1;
}

int Pointcast::Compare(Touchable* a, Touchable* b) {
    const int pa = LayoutPriorityOf(a);
    const int pb = LayoutPriorityOf(b);
    if (pa != pb) return pa > pb ? -1 : 1;
    return ComparePriority(a->GetPriority(), b->GetPriority());
}

void Pointcast::Sort() {
    std::stable_sort(touchables.begin(), touchables.end(),
                     [](Touchable* a, Touchable* b) { return Compare(a, b) < 0; });
}

Touchable* Pointcast::FindTouchable(const TouchPosition& position) {
    Sort();
    size_t i = 0;
    while (i < touchables.size()) {
        Touchable* entry = touchables[i];
        if (!entry->PointcastElement(position)) {
            ++i;
            continue;
        }
        auto* blocker = dynamic_cast<PointerBlocker*>(entry);
        if (!blocker) return entry;
        // A blocker without an end object swallows only itself.
        ++i;
        if (!blocker->skipEnd) continue;
        const std::vector<int> end = GetPriority(blocker->skipEnd->transform());
        while (i < touchables.size() && ComparePriority(end, touchables[i]->GetPriority()) > 0) ++i;
    }
    return nullptr;
}

Button* Pointcast::FindScrollButton(const TouchPosition& position) {
    for (Touchable* entry : touchables) {
        auto* button = dynamic_cast<Button*>(entry);
        if (button && !button->onScroll.IsEmpty() && button->PointcastElement(position)) return button;
    }
    return nullptr;
}

bool Pointcast::PointInRect(const TouchPosition& position, const engine::Transform* transform,
                            bool advancedBorder, float border, float top, float bottom, float left,
                            float right) {
    const engine::RectTransform* rectTransform = transform ? engine::RectTransform::Of(transform) : nullptr;
    if (!rectTransform) return false;
    engine::Rect r = rectTransform->rect();
    engine::Vector3 point{position.pixel.x, position.pixel.y, 0};
    if (BuildUIPositioner* positioner = BuildUIPositioner::main.Get()) {
        auto it = canvasByTransform.find(rectTransform);
        if (it != canvasByTransform.end() && it->second &&
            it->second->renderMode() == engine::CanvasRenderMode::ScreenSpaceCamera)
            point = positioner->SetZ_ScreenSpaceToWorldSpace(point, transform->position().z);
    }
    const engine::Vector3 local = transform->InverseTransformPoint(point);
    float xMin = r.xMin(), xMax = r.xMax(), yMin = r.yMin(), yMax = r.yMax();
    if (advancedBorder) {
        xMin -= left;
        xMax += right;
        yMin -= bottom;
        yMax += top;
    } else {
        xMin -= border;
        xMax += border;
        yMin -= border;
        yMax += border;
    }
    return xMin <= local.x && local.x < xMax && yMin <= local.y && local.y < yMax;
}

std::vector<int> Pointcast::GetPriority(const engine::Transform* transform) {
    std::vector<int> key;
    if (!transform) return key;
    const engine::Scene* scene = transform->sceneObject()->scene();
    if (scene && scene->name() == SceneLoader::SceneName("Base"))
        key.push_back(kBaseSceneKey);
    else if (scene && scene->buildIndex() >= 0)
        key.push_back(scene->buildIndex());
    const size_t start = key.size();
    for (const engine::Transform* t = transform; t; t = t->parent())
        key.push_back(static_cast<int>(t->GetSiblingIndex()));
    std::reverse(key.begin() + static_cast<long>(start), key.end());
    return key;
}

}  // namespace Tavo
