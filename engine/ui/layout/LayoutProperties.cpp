/*
 * Stores a changed layout size and marks the object's rectangle for a layout rebuild; setting an
 * equal value does nothing.
 */
#include "engine/ui/layout/LayoutProperties.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {

void LayoutProperties::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

void LayoutProperties::SetDirty() {
    if (RectTransform* rect = RectTransform::Of(*sceneObject())) UI::MarkLayoutForRebuild(rect);
}

}  // namespace engine
