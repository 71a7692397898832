#pragma once
#include "engine/core/Component.h"

namespace Tavo::Career {

// Marks a scene object as the career's; it does nothing itself.
class CareerMarker : public engine::Component {};

}  // namespace Tavo::Career
