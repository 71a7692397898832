/*
 * Combines one bit per name; an unknown name becomes -1, which Of() turns into no bits.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/Layers.h"

namespace engine {

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) mask = mask | Of(Layers::Number(name));
    return mask;
}

}  // namespace engine
