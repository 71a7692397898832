#pragma once
#include "src/world/scene/SelectableObject.h"

#include "engine/core/Ref.h"

namespace Tavo {

// A point the map can warp an object to; the object is held weakly, so a destroyed one reads as absent.
class WarpChoice {
public:
    engine::Ref<SelectableObject> obj;

    WarpChoice() = default;
    explicit WarpChoice(engine::Ref<SelectableObject> object) : obj(object) {}
    virtual ~WarpChoice() = default;
};

}  // namespace Tavo
