#pragma once
#include "src/world/UsePartData.h"

#include "engine/core/templates/FieldKind.h"
#include "engine/core/templates/TemplateEvent.h"

namespace Tavo {

// Raised when the player uses a part; templates bind the part's module actions to it.
class UsePartEvent : public engine::TemplateEvent<UsePartData&> {};

}  // namespace Tavo

namespace engine {

template <>
struct FieldKind<Tavo::UsePartEvent> : FieldKind<TemplateEvent<Tavo::UsePartData&>> {};

}  // namespace engine
