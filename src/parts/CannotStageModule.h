#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// Marks a part that staging never offers, even with use actions bound.
class CannotStageModule : public engine::Component {};

}  // namespace Tavo
