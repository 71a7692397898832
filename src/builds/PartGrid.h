#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class PartHolder;

// One grid of the build scene with its parts. For now the holder of those parts.
class PartGrid : public engine::Behaviour {
public:
    engine::Ref<PartHolder> partsHolder;
};

}  // namespace Tavo
