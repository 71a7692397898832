#include "engine/ui/UI.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutSource.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine::UI {
namespace {

using Axis = RectTransform::Axis;

std::vector<Ref<RectTransform>>& pending() {
    static std::vector<Ref<RectTransform>> roots;
    return roots;
}

// Requests made while a rebuild runs: they may concern parts of the tree that rebuild already passed, or
// other roots, so they run once it ends.
std::vector<Ref<RectTransform>>& deferred() {
    static std::vector<Ref<RectTransform>> roots;
    return roots;
}

int rebuildDepth = 0;
bool runningDeferred = false;

// An emptied list with its storage, traded in for the pending list when it is run so that the next
// frame's requests need no new storage. A nested run finds none and starts empty.
std::vector<Ref<RectTransform>>& spare() {
    static std::vector<Ref<RectTransform>> roots;
    return roots;
}

void AddOnce(std::vector<Ref<RectTransform>>& roots, RectTransform* root) {
    if (std::find(roots.begin(), roots.end(), Ref<RectTransform>(root)) == roots.end())
        roots.emplace_back(root);
}

// Requests made by these rebuilds wait for the next canvas update, so a layout that marks itself on
// every pass cannot keep the frame here.
void RunDeferred() {
    if (runningDeferred || deferred().empty()) return;
    // The list run trades storage with an emptied one, as the pending list does.
    static std::vector<Ref<RectTransform>> spareDeferred;
    std::vector<Ref<RectTransform>> roots = std::move(spareDeferred);
    spareDeferred.clear();
    roots.swap(deferred());
    runningDeferred = true;
    try {
        for (const Ref<RectTransform>& root : roots) RebuildLayoutNow(root.Get());
    } catch (...) {
        runningDeferred = false;
        throw;
    }
    runningDeferred = false;
    roots.clear();
    if (spareDeferred.capacity() < roots.capacity()) spareDeferred = std::move(roots);
}

bool Runs(const Component* component) {
    const auto* b = dynamic_cast<const Behaviour*>(component);
    return !b || b->isActiveAndEnabled();
}

bool HasRunningGroup(const SceneObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const LayoutGroup*>(c.get()) && Runs(c.get())) return true;
    return false;
}

bool HasRunningController(const SceneObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const LayoutController*>(c.get()) && Runs(c.get())) return true;
    return false;
}

void CalculateInputs(SceneObject& object, Axis axis) {
    if (!object.activeInHierarchy()) return;
    for (size_t i = 0; i < object.childCount(); ++i) CalculateInputs(*object.GetChild(i), axis);
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (auto* source = dynamic_cast<LayoutSource*>(c); source && Runs(c))
            source->CalculateLayoutInput(axis);
    }
}

void Control(SceneObject& object, Axis axis) {
    if (!object.activeInHierarchy()) return;
    if (RectTransform::Of(object)) {
        // Controllers of the object's own size first: a group then lays out children in the final size.
        for (bool own : {true, false})
            for (size_t i = 0; i < object.components().size(); ++i) {
                Component* c = object.components()[i].get();
                auto* controller = dynamic_cast<LayoutController*>(c);
                if (controller && controller->sizesOwnObject() == own && Runs(c)) controller->SetLayout(axis);
            }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Control(*object.GetChild(i), axis);
}

}  // namespace

void RebuildLayoutNow(RectTransform* rect) {
    if (!rect || !rect->sceneObject()->activeInHierarchy()) return;
    SceneObject& root = *rect->sceneObject();
    ++rebuildDepth;
    try {
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            CalculateInputs(root, axis);
            Control(root, axis);
        }
    } catch (...) {
        --rebuildDepth;
        throw;
    }
    --rebuildDepth;
    if (rebuildDepth == 0) RunDeferred();
}

void MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = rect;
    for (;;) {
        SceneObject* parent = root->sceneObject()->parent();
        RectTransform* parentRect = parent ? RectTransform::Of(*parent) : nullptr;
        if (!parentRect || !HasRunningGroup(*parent)) break;
        root = parentRect;
    }
    if (root == rect && !HasRunningController(*rect->sceneObject())) return;
    AddOnce(rebuildDepth > 0 && !runningDeferred ? deferred() : pending(), root);
}

void RunPendingLayouts() {
    LayoutGroup::MarkChangedChildren();
    if (pending().empty()) return;
    std::vector<Ref<RectTransform>> roots = std::move(spare());
    spare().clear();
    roots.swap(pending());
    for (const Ref<RectTransform>& root : roots) RebuildLayoutNow(root.Get());
    roots.clear();
    if (spare().capacity() < roots.capacity()) spare() = std::move(roots);
}

void UpdateAllCanvases() {
    RunPendingLayouts();
    for (Canvas* canvas : Canvas::rootCanvases()) canvas->Refresh();
    for (Canvas* canvas : Canvas::rootCanvases()) canvas->SyncRects();
}

bool isRebuildingLayout() {
    return rebuildDepth > 0;
}

}  // namespace engine::UI
