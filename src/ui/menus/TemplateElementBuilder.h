#pragma once
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/SyncerHolder.h"
#include "src/ui/widgets/SizeClamp.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <memory>
#include <optional>

namespace Tavo {

// A builder that copies a template element, lets the concrete builder fill it in, clamps its size and
// optionally joins it to a size synchroniser. `Self` is the concrete builder, for chaining.
template <class Self>
class TemplateElementBuilder : public MenuElementBuilder, public std::enable_shared_from_this<Self> {
public:
    engine::Ref<LayoutElement> elementTemplate;
    std::optional<float> minWidth, minHeight, maxWidth, maxHeight;
    std::shared_ptr<SyncerHolder> syncer;

    std::shared_ptr<Self> SetMinSize(std::optional<float> width, std::optional<float> height) {
        minWidth = width;
        minHeight = height;
        return Me();
    }
    std::shared_ptr<Self> SetMaxSize(std::optional<float> width, std::optional<float> height) {
        maxWidth = width;
        maxHeight = height;
        return Me();
    }
    std::shared_ptr<Self> SetSyncer(std::shared_ptr<SyncerHolder> holder) {
        syncer = std::move(holder);
        return Me();
    }

    void Build(engine::SceneObject* parent) override {
        LayoutElement* pattern = elementTemplate.Get();
        if (!pattern) return;
        engine::SceneObject* copy =
            engine::CloneObject(*pattern->sceneObject(), parent ? parent->transform() : nullptr);
        if (!copy) return;
        copy->SetName("Instantiation of: " + pattern->sceneObject()->name());
        copy->SetActive(true);
        LayoutElement* element = copy->GetComponent<LayoutElement>();
        if (!element) return;
        SetupElement(element);
        if (SizeClamp* clamp = copy->GetComponent<SizeClamp>()) {
            clamp->minWidth.SetValue(minWidth);
            clamp->maxWidth.SetValue(maxWidth);
            clamp->minHeight.SetValue(minHeight);
            clamp->maxHeight.SetValue(maxHeight);
        }
        if (syncer)
            if (SizeSyncElement* sync = syncer->element.Get()) sync->AddChild(element);
        FitToRoom(element);
    }

    virtual void SetupElement(LayoutElement* element) = 0;

protected:
    // Runs once the copy has its clamp and its place, so a builder can widen what the clamp allows.
    virtual void FitToRoom(LayoutElement*) {}

private:
    std::shared_ptr<Self> Me() { return std::static_pointer_cast<Self>(this->shared_from_this()); }
};

}  // namespace Tavo
