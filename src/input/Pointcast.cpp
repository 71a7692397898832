/*
 * Answers which touchable lies under a pointer. Registration only appends to a list and marks it
 * dirty; the next search calls EnsureSorted, which gives the entries a layout priority and a
 * draw-order key and sorts the topmost first. FindTouchable walks that order to the first hit,
 * jumping over ranges covered by a blocker, and FindScrollButton starts from its answer. While
 * dirty_ is false, touchables and sorted_ should hold the same entries at the same indices; a
 * mismatch makes the next search rebuild the keys. The state is static and has no lock, so calls
 * belong on one thread.
 */
#include "src/input/Pointcast.h"

#include "src/app/SceneLoader.h"
#include "src/app/services/BuildUIPositioner.h"
#include "src/input/PointerBlocker.h"
#include "src/input/Touchable.h"
#include "src/input/TouchPosition.h"
#include "src/input/WidgetTouchable.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/WidgetInput.h"

#include <algorithm>
#include <string>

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
    dirty_ = true;
    if (const engine::RectTransform* rect = RectOf(touchable)) {
        // The canvas is looked up once here and kept, so PointInRect needs no walk up the parents
        // for each test; a touchable without a RectTransform gets no entry.
        auto* canvas = rect->sceneObject()->GetComponentInParent<engine::Canvas>(true);
        canvasByTransform[rect] = canvas;
    }
    ++version_;
}

namespace {

// Removing keeps the order of the others, so the sorted keys stay valid without the entry.
template <typename Entries>
void EraseAt(std::vector<Touchable*>& list, Entries& sorted, bool& dirty, Touchable* touchable) {
    auto it = std::find(list.begin(), list.end(), touchable);
    if (it == list.end()) return;
    const size_t index = static_cast<size_t>(it - list.begin());
    // The index is usable in sorted_ only when both lists agree on length and on this entry. After
    // a pending Register the lengths differ, so the order is marked for a rebuild instead.
    const bool inStep = sorted.size() == list.size() && sorted[index].touchable == touchable;
    list.erase(it);
    if (inStep)
        sorted.erase(sorted.begin() + static_cast<long>(index));
    else
        dirty = true;
}

}  // namespace

void Pointcast::Unregister(Touchable* touchable) {
    EraseAt(touchables, sorted_, dirty_, touchable);
    // Reads the touchable's transform, so Unregister must come before the component is destroyed.
    if (const engine::RectTransform* rect = RectOf(touchable)) canvasByTransform.erase(rect);
    ++version_;
}

void Pointcast::AddDirect(Touchable* touchable) {
    touchables.push_back(touchable);
    dirty_ = true;
    ++version_;
}

void Pointcast::RemoveDirect(Touchable* touchable) {
    EraseAt(touchables, sorted_, dirty_, touchable);
    ++version_;
}

// The larger key, drawn later, gives a negative result and so comes first. {3, 5} against {3, 2}
// gives -1; {3, 5} against {3, 5, 0} gives 1, because a child is drawn over its parent and must be
// hit before it.
int Pointcast::ComparePriority(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t shared = std::min(a.size(), b.size());
    for (size_t i = 0; i < shared; ++i)
        if (a[i] != b[i]) return b[i] > a[i] ? 1 : -1;  // compared, not subtracted: keys may be large
    if (a.size() == b.size()) return 0;
    return b.size() > a.size() ? 1 : -1;
}

namespace {

// The key of buttons and blockers is their transform's, which a hierarchy change can alter; other
// touchables (the game screen) have a fixed key.
const engine::Transform* KeyTransformOf(Touchable* touchable) {
    if (!dynamic_cast<Button*>(touchable) && !dynamic_cast<PointerBlocker*>(touchable)) return nullptr;
    return dynamic_cast<engine::Component*>(touchable)->transform();
}

// A strict order, as std::stable_sort needs: equal entries give false both ways and keep their
// places. Touchables that are not buttons count as priority 0, so a button with priority 1 is
// tested before a blocker even when the blocker is drawn over it.
template <typename Entry>
bool Before(const Entry& a, const Entry& b) {
    if (a.layoutPriority != b.layoutPriority) return a.layoutPriority > b.layoutPriority;
    return Pointcast::ComparePriority(a.key, b.key) < 0;
}

}  // namespace

bool Pointcast::OrderIsCurrent(bool& prioritiesChanged) {
    if (dirty_ || sorted_.size() != touchables.size()) return false;
    for (size_t i = 0; i < touchables.size(); ++i) {
        SortedEntry& entry = sorted_[i];
        if (entry.touchable != touchables[i]) return false;  // the list was changed from outside
        if (entry.button && entry.button->layoutPriority != entry.layoutPriority) {
            // Taken up in place, which can leave the entry out of order: the caller must check the
            // order or sort when prioritiesChanged is set.
            entry.layoutPriority = entry.button->layoutPriority;
            prioritiesChanged = true;
        }
    }
    return true;
}

void Pointcast::EnsureSorted() {
    const unsigned hierarchy = engine::SceneObject::hierarchyVersion();
    bool prioritiesChanged = false;
    if (OrderIsCurrent(prioritiesChanged)) {
        if (hierarchy == sortedHierarchy_ && !prioritiesChanged) return;
        // Objects moved: new keys in place (no allocation once the keys have their length), and a sort
        // only when the order really changed.
        sortedHierarchy_ = hierarchy;
        for (SortedEntry& entry : sorted_)
            if (const engine::Transform* t = KeyTransformOf(entry.touchable)) GetPriority(t, entry.key);
        if (std::is_sorted(sorted_.begin(), sorted_.end(), Before<SortedEntry>)) return;
        // Stable from the current order: equal keys keep their places, as with a fresh sort.
    } else {
        sortedHierarchy_ = hierarchy;
        sorted_.resize(touchables.size());
        for (size_t i = 0; i < touchables.size(); ++i) {
            Touchable* t = touchables[i];
            sorted_[i].touchable = t;
            sorted_[i].button = dynamic_cast<const Button*>(t);
            sorted_[i].layoutPriority = LayoutPriorityOf(t);
            sorted_[i].key = t->GetPriority();
        }
    }
    Sort();
}

void Pointcast::Sort() {
    std::stable_sort(sorted_.begin(), sorted_.end(), Before<SortedEntry>);
    // The order is written back so that index i means the same touchable in both lists, which
    // OrderIsCurrent and EraseAt compare.
    for (size_t i = 0; i < sorted_.size(); ++i) touchables[i] = sorted_[i].touchable;
    dirty_ = false;
    ++sortCount_;
}

Touchable* Pointcast::WidgetUnder(const TouchPosition& position) {
    if (engine::Selectable::enabledCount() == 0) return nullptr;  // no walk over the canvases at all
    return engine::WidgetInput::WidgetAt(position.pixel) ? &WidgetTouchable::instance() : nullptr;
}

Touchable* Pointcast::FindTouchable(const TouchPosition& position) {
    if (Touchable* widget = WidgetUnder(position)) return widget;
    EnsureSorted();
    static std::vector<int> end;  // capacity kept: the search allocates nothing
    size_t i = 0;
    while (i < sorted_.size()) {
        Touchable* entry = sorted_[i].touchable;
        if (!entry->PointcastElement(position)) {
            ++i;
            continue;
        }
        auto* blocker = dynamic_cast<PointerBlocker*>(entry);
        if (!blocker) return entry;
        // A blocker without an end object swallows only itself.
        ++i;
        if (!blocker->skipEnd) continue;
        // Passes over the following entries while their key is larger than the end object's. With
        // end {2, 4}, the keys {2, 6} and {2, 4, 1} are skipped, and the search goes on at the
        // first key that is not larger, such as {2, 3}.
        GetPriority(blocker->skipEnd->transform(), end);
        while (i < sorted_.size() && ComparePriority(end, sorted_[i].key) > 0) ++i;
    }
    return nullptr;
}

Button* Pointcast::FindScrollButton(const TouchPosition& position) {
    // Only a list that is the top-most thing under the pointer scrolls (its own rows count as the list):
    // a popup or panel drawn over a list keeps the wheel from the list hidden behind it.
    auto* top = dynamic_cast<engine::Component*>(FindTouchable(position));
    if (!top) return nullptr;
    std::vector<Button*> buttons;
    // From the hit object up through its parents, the nearest button that has a scroll handler and
    // contains the point wins; a row without a handler passes the wheel on to its list.
    for (engine::SceneObject* object = top->sceneObject(); object; object = object->parent()) {
        buttons.clear();
        object->GetComponents(buttons);
        for (Button* button : buttons)
            if (!button->onScroll.IsEmpty() && button->PointcastElement(position)) return button;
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
    // Without a positioner, a cached canvas or the camera render mode, the pixel itself is taken
    // as the world point.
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
    // The right and top edges are excluded, so two touching rectangles without borders do not both
    // claim their shared edge. In local units, a side from 0 to 100 with border 10 accepts -10 up
    // to, but not including, 110.
    return xMin <= local.x && local.x < xMax && yMin <= local.y && local.y < yMax;
}

engine::Vector3 Pointcast::ScreenToWorld(engine::Vector2 pixel, const engine::Transform* transform) {
    const float z = transform ? transform->position().z : 0;
    const engine::Vector3 flat{pixel.x, pixel.y, z};
    const engine::Canvas* canvas =
        transform ? transform->sceneObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();  // a nested canvas draws with its root
    if (!canvas || canvas->renderMode() != engine::CanvasRenderMode::ScreenSpaceCamera) return flat;
    if (BuildUIPositioner* positioner = BuildUIPositioner::main.Get())
        return positioner->SetZ_ScreenSpaceToWorldSpace({pixel.x, pixel.y, 0}, z);
    // The third component is the depth from the camera, not a world z: a plane at z 90 and a
    // camera at z -10 give 100.
    if (const engine::Camera* camera = canvas->worldCamera())
        return camera->ScreenToWorldPoint({pixel.x, pixel.y, z - camera->transform()->position().z});
    return flat;  // without a camera the canvas is drawn as the overlay
}

std::vector<int> Pointcast::GetPriority(const engine::Transform* transform) {
    std::vector<int> key;
    GetPriority(transform, key);
    return key;
}

void Pointcast::GetPriority(const engine::Transform* transform, std::vector<int>& key) {
    key.clear();
    // A null transform leaves the key empty, which sorts behind every non-empty key of the same
    // layout priority.
    if (!transform) return;
    static const std::string baseScene = SceneLoader::SceneName("Base");
    const engine::Scene* scene = transform->sceneObject()->scene();
    if (scene && scene->name() == baseScene)
        key.push_back(kBaseSceneKey);
    else if (scene && scene->buildIndex() >= 0)
        key.push_back(scene->buildIndex());
    const size_t start = key.size();
    for (const engine::Transform* t = transform; t; t = t->parent())
        key.push_back(static_cast<int>(t->GetSiblingIndex()));
    // Only the sibling indices are reversed, to run from root to leaf; the scene key stays in
    // front. In the scene with build index 2, the first child of the root at index 4 gets {2, 4,
    // 0}.
    std::reverse(key.begin() + static_cast<long>(start), key.end());
}

}  // namespace Tavo
