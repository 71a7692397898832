/*
 * Turns attachment, activity, enabled-state and destroy changes into OnCreate, OnEnable, OnDisable
 * and OnDestroy calls. Creation and enabling both go through Activate, which reads flags kept on
 * the component, so calling it again repeats nothing already done. An open creation batch diverts
 * Activate into a pending list that is replayed when the outermost batch ends. Destruction marks
 * its targets first, runs their callbacks next and frees memory last; a destroy requested from
 * inside those callbacks is queued on the engine instead. Callbacks may re-enter this code, so
 * flags are set before each call and object references are checked again after it.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/StructureVersion.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <memory>
#include <vector>

namespace engine {
namespace {

// A component's callback failing is the game's error, not the engine's: log it and carry on.
template <class F>
void Guarded(F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        // The caller's sequence continues, so a component whose OnDestroy throws is still
        // finished, unlinked and freed.
        Log::Exception(e);
    }
}

// Parents come before their children: a root with children A and B, where A has child C, gives
// root, A, C, B. Appends to `out` without clearing it.
void CollectPreOrder(SceneObject* object, std::vector<SceneObject*>& out) {
    out.push_back(object);
    for (size_t i = 0; i < object->childCount(); ++i) CollectPreOrder(object->GetChild(i), out);
}

int destroyDepth = 0;  // > 0 while destroy callbacks run

// Lists kept from one walk of a subtree to the next, one set per nesting level (a callback may start the
// same walk again), so that a walk allocates only for a subtree larger than any before at its level.
template <class Lists>
class KeptLists {
public:
    class Lease {
    public:
        explicit Lease(KeptLists& owner) : owner_(owner) {
            // The first walk takes level 0; one started from its callbacks finds depth_ at 1 and
            // gets its own lists at level 1.
            if (owner_.depth_ == owner_.levels_.size()) owner_.levels_.push_back(std::make_unique<Lists>());
            lists_ = owner_.levels_[owner_.depth_++].get();
        }
        ~Lease() {
            // Clearing drops the entries but keeps the vectors' capacity for the next walk.
            lists_->Clear();
            --owner_.depth_;
        }
        // A copy would give the same level back twice and put depth_ out of step.
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lists* operator->() const { return lists_; }

    private:
        KeptLists& owner_;
        Lists* lists_;
    };

private:
    // Held by pointer so that growing this vector for a deeper level does not move lists an outer
    // lease is using.
    std::vector<std::unique_ptr<Lists>> levels_;
    size_t depth_ = 0;
};

struct ActivationLists {
    std::vector<SceneObject*> subtree;
    // Refs: a callback may destroy objects further down the list.
    std::vector<Ref<SceneObject>> activated, deactivated;
    void Clear() {
        subtree.clear();
        activated.clear();
        deactivated.clear();
    }
};
KeptLists<ActivationLists> activationLists;

// Raw pointers are enough here: while destroyDepth is above zero, DestroyImmediate only queues, so
// callbacks cannot free an entry through it.
struct DestroyLists {
    std::vector<SceneObject*> subtree;
    void Clear() { subtree.clear(); }
};
KeptLists<DestroyLists> destroyLists;

}  // namespace

// On an inactive object nothing happens yet; ActivationChanged creates the component when the
// object becomes active.
void Lifecycle::ComponentAttached(Component* component) {
    if (component->sceneObject()->activeInHierarchy()) Activate(component);
}

void Lifecycle::Activate(Component* component) {
    Engine* engine = Engine::main();
    assert(engine && "Lifecycle: components need a running Engine");
    // Returns before any flag is set, so the replay in EndCreationBatch goes through every step
    // below.
    if (engine->creationBatchDepth_ > 0) {
        engine->pendingCreates_.emplace_back(component);
        return;
    }
    // OnCreate can free this component through DestroyImmediate, so the reference has to be tested
    // before the raw pointer is used again.
    Ref<Component> alive(component);
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (!component->created_) {
        // Set before the callback: an EnabledChanged raised inside OnCreate then reaches Activate
        // without running OnCreate twice. If that already enabled the behaviour, callbacksOn_
        // stops a second OnEnable below.
        component->created_ = true;
        if (behaviour) {
            behaviour->sequence_ = engine->nextSequence_++;
            behaviour->executionOrder_ = TypeRegistry::Find(typeid(*behaviour)).executionOrder;
            // -1 means not in behaviours_; Unregister then looks in addedBehaviours_ instead.
            behaviour->listIndex_ = -1;
            if (behaviour->frameCallbacks_) {
                engine->addedBehaviours_.push_back(behaviour);
                engine->behavioursDirty_ = true;
            }
        }
        Guarded([&] { component->OnCreate(); });
    }
    // OnCreate may have disabled, deactivated or destroyed it.
    if (!behaviour || !alive || component->IsDestroying()) return;
    if (behaviour->enabled_ && !behaviour->callbacksOn_ && behaviour->sceneObject()->activeInHierarchy()) {
        // Set before OnEnable so that disabling from inside it reaches OnDisable, keeping the two
        // calls paired.
        behaviour->callbacksOn_ = true;
        if (!behaviour->started_ && !behaviour->queuedToStart_) {
            behaviour->queuedToStart_ = true;
            engine->startQueue_.emplace_back(behaviour);
        }
        Guarded([&] { behaviour->OnEnable(); });
    }
}

// callbacksOn_ records that OnEnable was issued, so a behaviour that never got it gets no
// OnDisable.
void Lifecycle::Deactivate(Behaviour* behaviour) {
    if (!behaviour->callbacksOn_) return;
    behaviour->callbacksOn_ = false;
    Guarded([&] { behaviour->OnDisable(); });
}

void Lifecycle::ActivationChanged(SceneObject* root) {
    const KeptLists<ActivationLists>::Lease lists(activationLists);
    std::vector<SceneObject*>& subtree = lists->subtree;
    CollectPreOrder(root, subtree);
    std::vector<Ref<SceneObject>>& activated = lists->activated;
    std::vector<Ref<SceneObject>>& deactivated = lists->deactivated;
    // Every flag in the subtree is settled before the first callback, so callbacks see the final
    // state. Objects whose state stays the same, such as a child switched off on its own, enter
    // neither list.
    for (SceneObject* object : subtree) {
        bool was = object->activeInHierarchy_;
        object->RefreshActiveInHierarchy();
        if (was != object->activeInHierarchy_) (was ? deactivated : activated).emplace_back(object);
    }
    for (const auto& ref : deactivated) {
        for (size_t i = 0; ref && i < ref->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(ref->components_[i].get())) {
                // Routines end with their object's activity, not with the behaviour's enabled flag.
                Engine::main()->routines_.StopAllOwnedBy(b);
                // Does nothing for a behaviour that was already disabled, though its routines were
                // stopped just above.
                Deactivate(b);
            }
    }
    for (const auto& ref : activated) {
        // Index loop: OnCreate may add components to its own object.
        for (size_t i = 0; ref && ref->activeInHierarchy_ && i < ref->components_.size(); ++i)
            Activate(ref->components_[i].get());
    }
}

void Lifecycle::EnabledChanged(Behaviour* behaviour) {
    // Before creation there is nothing to switch; Activate reads enabled_ itself later. A disabled
    // behaviour still gets OnCreate once its object is active, and only OnEnable waits.
    if (!behaviour->created_ || !behaviour->sceneObject()->activeInHierarchy()) return;
    if (behaviour->enabled_)
        Activate(behaviour);
    else
        Deactivate(behaviour);
}

void Lifecycle::BeginCreationBatch() {
    assert(Engine::main() && "CreationBatch needs a running Engine");
    ++Engine::main()->creationBatchDepth_;
}

void Lifecycle::EndCreationBatch() {
    Engine* engine = Engine::main();
    // With two nested batches the inner end leaves the depth at 1 and returns; the outer one
    // brings it to 0 and replays. Depth must be 0 by then, or Activate would put each component
    // back on the list.
    if (--engine->creationBatchDepth_ > 0) return;
    // Components activated by these callbacks go through the same list, in order.
    for (size_t i = 0; i < engine->pendingCreates_.size(); ++i) {
        Component* component = engine->pendingCreates_[i].Get();
        // A component skipped because its object was deactivated during the batch is not lost:
        // ActivationChanged activates it later.
        if (component && !component->IsDestroying() && component->sceneObject()->activeInHierarchy())
            Activate(component);
    }
    engine->pendingCreates_.clear();
}

void Lifecycle::Unregister(Behaviour* behaviour) {
    Engine* engine = Engine::main();
    if (!engine || !behaviour->created_) return;
    if (behaviour->listIndex_ >= 0) {
        // The slot is emptied rather than erased, since erasing would shift later entries and
        // invalidate their listIndex_.
        engine->behaviours_[static_cast<size_t>(behaviour->listIndex_)] = nullptr;
    } else {
        auto& added = engine->addedBehaviours_;
        added.erase(std::remove(added.begin(), added.end(), behaviour), added.end());
    }
    behaviour->listIndex_ = -1;
    engine->behavioursDirty_ = true;
    engine->routines_.StopAllOwnedBy(behaviour);
}

void Lifecycle::DestroyImmediate(Object* object) {
    // Makes repeated requests harmless, including a callback destroying an object that is already
    // being destroyed.
    if (!object || !object->IsAlive() || object->IsDestroying()) return;
    if (destroyDepth > 0) {
        // Freeing memory that an outer destroy is still walking would dangle.
        Engine::main()->QueueDestroy(object);
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
        DestroyObjectNow(sceneObject);
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponentNow(component);
}

void Lifecycle::DestroyObjectNow(SceneObject* root) {
    const KeptLists<DestroyLists>::Lease lists(destroyLists);
    std::vector<SceneObject*>& subtree = lists->subtree;
    CollectPreOrder(root, subtree);
    // The whole subtree is marked before any callback, so an OnDisable in one object already sees
    // the others as destroying.
    for (SceneObject* object : subtree) {
        object->BeginDestroying();
        for (auto& c : object->components_) c->BeginDestroying();
    }
    ++destroyDepth;
    for (SceneObject* object : subtree)
        for (auto& c : object->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) Deactivate(b);
    // A separate pass, so every OnDisable in the subtree has run before the first OnDestroy.
    for (SceneObject* object : subtree)
        for (auto& c : object->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(b);
            // A component whose object was never active had no OnCreate and so gets no OnDestroy.
            if (c->created_) Guarded([&] { c->OnDestroy(); });
        }
    --destroyDepth;
    // Kept until all callbacks are done, because handlers tied to these objects are skipped once
    // destruction has finished.
    for (SceneObject* object : subtree) {
        for (auto& c : object->components_) c->FinishDestroying();
        object->FinishDestroying();
    }
    // Dropping the owning pointer frees the whole subtree.
    auto& siblings = root->siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == root; });
    assert(it != siblings.end() && "Lifecycle: a destroyed object is not among its parent's children");
    // Moved out before the erase, so the destructors run at the end of this function, when the
    // sibling list is whole and the changes have been announced.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    SceneObject::HierarchyChanged();
    StructureVersion::Changed();
}

void Lifecycle::DestroyComponentNow(Component* component) {
    SceneObject* owner = component->sceneObject();
    if (component == owner->transform()) {
        Log::Error("Destroying a Transform alone is not possible; destroy its object instead");
        return;
    }
    component->BeginDestroying();
    ++destroyDepth;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        Deactivate(b);
        Unregister(b);
    }
    if (component->created_) Guarded([&] { component->OnDestroy(); });
    --destroyDepth;
    component->FinishDestroying();
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    // As with whole objects, the component is freed on return, after it has left its owner's list.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    StructureVersion::Changed();
}

}  // namespace engine
