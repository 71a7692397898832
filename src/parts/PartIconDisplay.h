#pragma once
#include "src/parts/VariantRef.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class RawImage;
}

namespace Tavo {

class TextAdapter;

// Shows the name and icon of one part variant (tech-tree nodes, unlock lists).
class PartIconDisplay : public engine::Behaviour {
public:
    engine::Ref<TextAdapter> partName;
    engine::Ref<engine::RawImage> partIcon;
    std::vector<VariantRef> partVariants;
    bool center = true;
    bool customAspectRatio = false;
    float maxAspectRatio = 1.5f;

    // The first variant's template name; fuel tanks add their size ("Fuel Tank 2x4").
    std::string GetName() const;

protected:
    void OnStart() override;
};

}  // namespace Tavo
