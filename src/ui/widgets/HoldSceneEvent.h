#pragma once
#include "src/input/InputStayData.h"

#include "engine/core/templates/FieldKind.h"
#include "engine/core/templates/TemplateEvent.h"

namespace Tavo {

// A button's hold listeners bound on its template.
class HoldSceneEvent : public engine::TemplateEvent<const InputStayData&> {};

}  // namespace Tavo

namespace engine {

// Read and copied from templates as the event list it is.
template <>
struct FieldKind<Tavo::HoldSceneEvent> : FieldKind<TemplateEvent<const Tavo::InputStayData&>> {};

}  // namespace engine
