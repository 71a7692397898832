#pragma once
#include "src/input/InputEndData.h"

#include "engine/core/templates/TemplateEvent.h"

namespace Tavo {

// A button's click listeners bound on its template.
class ClickSceneEvent : public engine::TemplateEvent<const InputEndData&> {};

}  // namespace Tavo
