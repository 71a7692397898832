#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace Tavo {

class PartSave;
class VariantRef;

// Renders icons of part variants into textures. Not in the scenes yet: `main` stays empty, so icon
// displays show their names only.
class PartIconRenderer : public engine::Behaviour {
public:
    static inline engine::Ref<PartIconRenderer> main;

    // An icon of the variants at `resolution` pixels high; null while icons cannot be drawn.
    virtual std::shared_ptr<engine::Texture> CreatePartIcon_TechTree(const std::vector<VariantRef>& variants,
                                                                     int resolution, bool center,
                                                                     float aspectRatio);
    // An icon of one saved part `size` pixels square, for the stage rows; null while icons cannot be drawn.
    virtual std::shared_ptr<engine::Texture> CreatePartIcon_Staging(const PartSave& save, int size);
};

}  // namespace Tavo
