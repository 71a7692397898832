#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// A rectangle outside the layout tree, rebuilt and refreshed after each hierarchy update.
class LayoutUpdateTarget : public engine::Component {
public:
    engine::Ref<engine::RectTransform> toUpdate;
};

}  // namespace Tavo
