#pragma once
#include "src/input/InputStayData.h"

#include "engine/core/templates/TemplateEvent.h"

namespace Tavo {

// A button's hold listeners bound on its template.
class HoldSceneEvent : public engine::TemplateEvent<const InputStayData&> {};

}  // namespace Tavo
