/*
 * Turns one frame's mouse state into calls on widgets, with focus, press and positions kept in one
 * static PointerState. ProcessFrame handles press or drag first, then the wheel, then release, so
 * a press and release reported in the same frame still reach the widget in order. Targets come
 * from WidgetAt, which climbs from the graphic that Raycast finds by running Hit over the canvases
 * in TopFirst order. Attach has to be called first: apart from Reset, only its hook clears the
 * flag that lets ProcessFrame work again.
 */
#include "engine/ui/widgets/WidgetInput.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/input/Input.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/widgets/Selectable.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct PointerState {
    Ref<Selectable> selected;
    Ref<Selectable> pressed;
    // Set at each press and kept after the release, until the next press or Reset.
    const Camera* pressCamera = nullptr;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool processed = false;  // this frame's pointer was handled
};

PointerState& state() {
    static PointerState s;
    return s;
}

// A component that is not a Behaviour counts as not running, so the hit tests pass over it.
bool Runs(const Component& c) {
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return b && b->isActiveAndEnabled();
}

// Depth-first in drawing order, so the last graphic hit is the one drawn on top.
void Hit(const SceneObject& object, Vector2 point, const Camera* camera, bool blocks, Graphic*& top) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && Runs(*g) && !g->blocksRaycasts())
            blocks = false;
    // The flag is passed by value: a group that lets rays through does so for its whole subtree,
    // and a group further down can't turn blocking back on, while siblings are unaffected.
    if (blocks)
        for (const auto& c : object.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get());
                g && Runs(*g) && g->raycastTarget() && g->ContainsScreenPoint(point, camera))
                top = g;
    // Tested after the object's own graphics, so a mask cuts off hits on its children but not on
    // the object that carries it.
    for (const auto& c : object.components())
        if (const auto* m = dynamic_cast<const RectMask*>(c.get());
            m && Runs(*m) && !m->ContainsScreenPoint(point, camera))
            return;
    for (size_t i = 0; i < object.childCount(); ++i) Hit(*object.GetChild(i), point, camera, blocks, top);
}

// Strict: equal canvases give false both ways, which keeps the sort stable. An overlay of order 0
// beats a camera canvas of order 100, and between camera canvases layer value 2 with order 0 beats
// layer value 1 with order 50.
bool DrawsLater(const Canvas* a, const Canvas* b) {
    if (a->drawsAsOverlay() != b->drawsAsOverlay()) return a->drawsAsOverlay();
    const int layerA = SortingLayers::ValueOf(a->sortingLayerID());
    const int layerB = SortingLayers::ValueOf(b->sortingLayerID());
    if (!a->drawsAsOverlay() && layerA != layerB) return layerA > layerB;
    return a->sortingOrder() > b->sortingOrder();
}

// Canvases from the one drawn last: overlays by descending sorting order, then the others by layer
// and order. Into a buffer kept between calls, sorted by insertion (a handful of canvases, stable, no
// allocation): the hover check runs this whenever the mouse moves.
const std::vector<Canvas*>& TopFirst() {
    // One buffer shared by all callers: the next call refills it, so nothing run while looping
    // over the result may call TopFirst again.
    static std::vector<Canvas*> canvases;
    const std::vector<Canvas*>& roots = Canvas::rootCanvases();
    canvases.assign(roots.rbegin(), roots.rend());  // later enabled draws later among equals
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && DrawsLater(canvases[j], canvases[j - 1]); --j)
            std::swap(canvases[j], canvases[j - 1]);
    return canvases;
}

// The delta is measured from lastPosition, so build the event before that moves on: from (100, 50)
// to (110, 50) it is (10, 0).
PointerEvent Event(Vector2 position) {
    const PointerState& s = state();
    return {position, position - s.lastPosition, s.pressPosition, s.pressCamera};
}

}  // namespace

Graphic* WidgetInput::Raycast(Vector2 point, const Camera** camera) {
    for (Canvas* canvas : TopFirst()) {
        const Camera* seenBy = canvas->eventCamera();
        if (!canvas->drawsAsOverlay() && !seenBy) continue;
        Graphic* top = nullptr;
        Hit(*canvas->sceneObject(), point, seenBy, true, top);
        if (top) {
            // Written only on a hit; after a miss the caller's variable keeps its old value, so
            // callers start it at null.
            if (camera) *camera = seenBy;
            return top;
        }
    }
    return nullptr;
}

Selectable* WidgetInput::WidgetAt(Vector2 point, const Camera** camera) {
    const Graphic* top = Raycast(point, camera);
    if (!top) return nullptr;
    // The nearest running widget decides alone. If it is not interactable the answer is null, and
    // a widget further up does not get the press in its place.
    for (const SceneObject* o = top->sceneObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* widget = dynamic_cast<Selectable*>(c.get()); widget && Runs(*widget))
                return widget->IsInteractable() ? widget : nullptr;
    return nullptr;
}

Selectable* WidgetInput::selected() {
    return state().selected.Get();
}
Selectable* WidgetInput::pressed() {
    return state().pressed.Get();
}

void WidgetInput::SetSelected(Selectable* widget) {
    PointerState& s = state();
    Selectable* old = s.selected.Get();
    if (old == widget) return;
    // Stored before the callbacks, so they already see the new focus. If OnDeselect moves the
    // focus elsewhere, the test below keeps this widget from hearing OnSelect for a focus it has
    // lost.
    s.selected = widget;
    if (old) old->OnDeselect();
    if (widget && s.selected.Get() == widget) widget->OnSelect();
}

// Clears the references directly, so no widget hears OnDeselect or OnPointerUp.
void WidgetInput::Reset() {
    PointerState& s = state();
    s.selected = nullptr;
    s.pressed = nullptr;
    s.pressCamera = nullptr;
    s.processed = false;
}

void WidgetInput::Attach(Engine& engine) {
    // By key, so attaching again (every canvas does) leaves one hook, also in an engine made anew.
    static const int tag = 0;
    const HandlerKey key(&tag);
    engine.onInputPoll.Remove(key);
    engine.onInputPoll.Add(Handler<>::Keyed(key, [] { state().processed = false; }));
}

void WidgetInput::ProcessFrame() {
    PointerState& s = state();
    if (s.processed) return;
    // Set before any widget is called, so a callback that reaches ProcessFrame again returns at
    // once.
    s.processed = true;
    const Vector2 mouse = Input::mousePosition();

    if (Input::GetMouseButtonDown(0)) {
        const Camera* camera = nullptr;
        Selectable* target = WidgetAt(mouse, &camera);
        // A widget that doesn't take focus leaves the current one in place. This may run focus
        // callbacks, so interactability is asked again before OnPointerDown.
        if (!target || target->takesFocus()) SetSelected(target);
        s.pressed = target;
        s.pressCamera = camera;
        s.pressPosition = mouse;
        s.lastPosition = mouse;
        if (target && target->IsInteractable()) target->OnPointerDown(Event(mouse));
    } else if (Input::GetMouseButton(0)) {
        Selectable* held = s.pressed.Get();
        // Drags go to the pressed widget even when the pointer has left it, and only in frames
        // where the mouse moved.
        if (held && held->IsInteractable() && mouse != s.lastPosition) held->OnDrag(Event(mouse));
    }
    if (const float wheel = Input::mouseScrollDelta().y; wheel != 0) {
        const Camera* camera = nullptr;
        if (Selectable* target = WidgetAt(mouse, &camera)) {
            PointerEvent e = Event(mouse);
            // Event fills in the camera of the last press, but the wheel acts on whatever is under
            // the pointer now.
            e.camera = camera;
            target->OnScroll(e, wheel);
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        Selectable* held = s.pressed.Get();
        // Cleared before the callbacks, so pressed() is already null inside them unless they start
        // something new.
        s.pressed = nullptr;
        if (held && held->IsInteractable()) {
            const PointerEvent e = Event(mouse);
            held->OnPointerUp(e);
            // A click needs the release over the same widget as the press, still interactable
            // after OnPointerUp; released elsewhere, the widget hears only OnPointerUp.
            if (held->IsInteractable() && WidgetAt(mouse) == held) held->OnPointerClick(e);
        }
    }
    s.lastPosition = mouse;
}

}  // namespace engine
