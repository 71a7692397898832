#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// Marks a part that a tap on the flying rocket does not use.
class CannotClickModule : public engine::Component {};

}  // namespace Tavo
