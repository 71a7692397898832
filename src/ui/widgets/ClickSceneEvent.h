#pragma once
#include "src/input/InputEndData.h"

#include "engine/core/templates/FieldKind.h"
#include "engine/core/templates/TemplateEvent.h"

namespace Tavo {

// A button's click listeners bound on its template.
class ClickSceneEvent : public engine::TemplateEvent<const InputEndData&> {};

}  // namespace Tavo

namespace engine {

// Read and copied from templates as the event list it is.
template <>
struct FieldKind<Tavo::ClickSceneEvent> : FieldKind<TemplateEvent<const Tavo::InputEndData&>> {};

}  // namespace engine
