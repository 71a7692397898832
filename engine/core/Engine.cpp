/*
 * Runs a frame as a fixed series of phases, from input and pending scene work through starts,
 * physics, updates and rendering to the queued destroys. Behaviours are called from one list
 * sorted by execution order, and new ones are merged in when a phase begins. A std::exception from
 * a hook or behaviour callback is logged and the frame goes on. Quit takes effect once, from the
 * destructor at the latest, and later frames then do nothing.
 */
#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {
namespace {

void InvokeHook(const HandlerList<>& hook) {
    try {
        hook.Invoke();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

}  // namespace

Engine::Engine() {
    assert(!main_ && "Engine: only one engine may run at a time");
    main_ = this;
    Time::Reset();
}

Engine::~Engine() {
    // Runs while main_ is still set, so shutdown callbacks can reach the engine.
    Quit();
    main_ = nullptr;
}

void Engine::QueueDestroy(Object* object) {
    if (!object || !object->IsAlive() || object->IsDestroying()) return;
    destroyQueue_.emplace_back(object);
}

void Engine::RefreshBehaviourList() {
    if (!behavioursDirty_) return;
    // Null slots are dropped here and not during a phase, where the loop relies on fixed indices.
    std::erase(behaviours_, nullptr);
    bool needsSort = false;
    for (Behaviour* b : addedBehaviours_) {
        // With orders 0, 0, 5 in the list, a new 5 is simply appended, while a new 0 calls for the
        // sort. The sort is stable, so equal orders keep their sequence.
        if (!behaviours_.empty() && b->executionOrder_ < behaviours_.back()->executionOrder_)
            needsSort = true;
        behaviours_.push_back(b);
    }
    addedBehaviours_.clear();
    if (needsSort)
        std::stable_sort(behaviours_.begin(), behaviours_.end(), [](const Behaviour* a, const Behaviour* b) {
            return a->executionOrder_ < b->executionOrder_;
        });
    // Dropping nulls and sorting both move entries, so each stored index is written again.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = static_cast<long>(i);
    behavioursDirty_ = false;
}

template <class Call>
void Engine::ForEachRunning(Call call) {
    RefreshBehaviourList();
    // Behaviours added meanwhile wait for the next phase; removed ones leave a null slot.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Checked at each visit, since an earlier callback in this phase may have disabled a
        // behaviour further on.
        if (!b || !b->callbacksOn_ || !b->started_) continue;
        try {
            call(b);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

void Engine::FlushStarts() {
    // Only what is queued now: a behaviour made inside an OnStart starts at the next flush.
    const size_t count = startQueue_.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up by index because OnStart may append to the queue and move its storage.
        Behaviour* b = startQueue_[i].Get();
        if (!b) continue;
        b->queuedToStart_ = false;
        if (b->started_ || !b->callbacksOn_ || b->IsDestroying()) continue;
        // Set before the call, so an OnStart that throws is not tried again.
        b->started_ = true;
        try {
            b->OnStart();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    // Removes only the entries visited; those added meanwhile move to the front.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(count));
}

void Engine::RunDeferredDestroys() {
    // Destroy callbacks may queue more; those go in this frame too.
    // The queue trades storage with a spare list, so frames that destroy something allocate no new queue.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue = std::move(spareDestroyQueue_);
        spareDestroyQueue_.clear();
        queue.swap(destroyQueue_);
        // The reference is checked again because an earlier destroy in this batch may have taken
        // the object with it.
        for (auto& ref : queue)
            if (Object* object = ref.Get()) Lifecycle::DestroyImmediate(object);
        queue.clear();
        if (spareDestroyQueue_.capacity() < queue.capacity()) spareDestroyQueue_ = std::move(queue);
    }
}

void Engine::RunFrame(float unscaledDelta) {
    if (quit_) return;
    Time::BeginFrame(unscaledDelta);
    InvokeHook(onInputPoll);
    scenes_.RunPendingOperation();
    FlushStarts();

    while (Time::PhysicsStepDue()) {
        Time::BeginPhysicsStep();
        // A frame may run no physics step or several; flushing in each lets behaviours made in one
        // step start before the next.
        FlushStarts();
        ForEachRunning([](Behaviour* b) { b->PhysicsUpdate(); });
        InvokeHook(onPhysicsUpdatesDone);
        InvokeHook(onPhysicsWorldStep);
        routines_.RunPhysicsPhase();
        Time::EndPhysicsStep();
    }

    // Behaviours made during the last physics step get OnStart here, ahead of their first Update.
    FlushStarts();
    ForEachRunning([](Behaviour* b) { b->Update(); });
    routines_.RunFramePhase();
    ForEachRunning([](Behaviour* b) { b->LateUpdate(); });
    InvokeHook(onRender);
    ForEachRunning([](Behaviour* b) { b->OnFrameEnd(); });
    routines_.RunFrameEndPhase();
    InvokeHook(onFrameEnd);
    // Comes last, so objects queued for destruction remain usable through rendering and the
    // frame-end handlers.
    RunDeferredDestroys();
}

void Engine::Quit() {
    if (quit_) return;
    // Set before any callback runs, so a Quit called from one of them returns at once.
    quit_ = true;
    quitRequested_ = true;
    for (size_t s = 0; s < scenes_.loadedCount(); ++s) {
        std::vector<Component*> components;
        for (SceneObject* root : scenes_.GetLoaded(s)->GetRootObjects())
            root->GetComponentsInChildren(components, true);
        // Held as references because a quit callback may destroy components that come later in the
        // list.
        std::vector<Ref<Component>> refs(components.begin(), components.end());
        for (auto& ref : refs)
            if (Component* c = ref.Get(); c && c->created_) {
                try {
                    c->OnApplicationQuit();
                } catch (const std::exception& e) {
                    Log::Exception(e);
                }
            }
    }
    InvokeHook(onApplicationQuit);
    // Destroys requested by the quit callbacks are carried out before the scenes are unloaded.
    RunDeferredDestroys();
    scenes_.UnloadAllNow();
    routines_.StopAll();
}

}  // namespace engine
