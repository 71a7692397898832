#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// Marks a camera whose picture the translucent panels blur; the capture and blur themselves are not built.
class BlurCapture : public engine::Component {};

}  // namespace Tavo
