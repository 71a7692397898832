#include "engine/core/templates/CloneObject.h"

#include "engine/core/assets/AssetError.h"
#include "engine/core/Behaviour.h"
#include "engine/core/templates/CloneContext.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Destroy.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Pair {
    const Component* original;
    Component* copy;
};

// Before anything is made, so a clone that cannot be completed is never begun.
void CheckCloneable(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (component.get() == object.transform()) continue;
        const Component& held = *component;  // typeid of a plain reference: no call inside it
        const TypeInfo& info = TypeRegistry::Find(typeid(held));
        if (!info.factory)
            throw AssetError("'" + object.name() + "' cannot be cloned: its " + info.name +
                             " has no default constructor");
    }
    for (size_t i = 0; i < object.childCount(); ++i) CheckCloneable(*object.GetChild(i));
}

SceneObject* CopyObject(const SceneObject& original, Transform* parent, CloneContext& context,
                        std::vector<Pair>& pairs) {
    // Taken first: the copy may be going under the original itself.
    std::vector<const SceneObject*> children;
    for (size_t i = 0; i < original.childCount(); ++i) children.push_back(original.GetChild(i));
    SceneObject* copy = SceneObject::Create(original.name(), parent);
    copy->SetActive(original.activeSelf());  // before any component, so inactive copies queue nothing
    copy->SetLayer(original.layer());
    copy->SetTag(original.tag());
    const Transform& from = *original.transform();
    copy->transform()->SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
    copy->transform()->SetLocalScale(from.localScale());
    context.Map(&original, copy);
    context.Map(original.transform(), copy->transform());

    for (const auto& component : original.components()) {
        if (component.get() == original.transform()) continue;
        const Component& held = *component;
        std::unique_ptr<Component> made = TypeRegistry::Find(typeid(held)).factory();
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get()))
            static_cast<Behaviour*>(made.get())->SetEnabled(behaviour->enabled());
        Component* attached = copy->AddComponent(std::move(made));
        context.Map(component.get(), attached);
        pairs.push_back({component.get(), attached});
    }
    for (const SceneObject* child : children) CopyObject(*child, copy->transform(), context, pairs);
    return copy;
}

// `wanted`, when given, is a component of the original whose copy the caller wants back.
SceneObject* CloneTree(const SceneObject& original, Transform* parent, const Component* wanted,
                       Ref<Component>* wantedCopy) {
    CheckCloneable(original);
    CloneContext context;
    std::vector<Pair> pairs;
    Ref<SceneObject> root;
    {
        CreationBatch batch;
        root = CopyObject(original, parent, context, pairs);
        try {
            for (const Pair& pair : pairs)
                FieldRegistry::CopyComponentFields(*pair.original, *pair.copy, context);
        } catch (const std::exception& e) {
            // Nothing of the copy has been created yet, so it goes without any callback.
            DestroyImmediate(root.Get());
            throw AssetError("'" + original.name() + "' cannot be cloned: " + e.what());
        }
        if (wanted) *wantedCopy = context.Remap(const_cast<Component*>(wanted));
    }
    // The copies' OnCreate ran as the batch ended; one of them may have destroyed the copy.
    return root.Get();
}

}  // namespace

SceneObject* CloneObject(const SceneObject& original, Transform* parent) {
    return CloneTree(original, parent, nullptr, nullptr);
}

namespace detail {

Component* CloneOwnerOf(const Component& original, Transform* parent) {
    Ref<Component> copy;
    CloneTree(*original.sceneObject(), parent, &original, &copy);
    return copy.Get();
}

}  // namespace detail
}  // namespace engine
