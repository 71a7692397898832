#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class BuildSelector;
class Staging;

// The menus around the build view. For now the design's staging and the part selection.
class BuildMenus : public engine::Behaviour {
public:
    engine::Ref<Staging> staging;
    engine::Ref<BuildSelector> selector;
};

}  // namespace Tavo
