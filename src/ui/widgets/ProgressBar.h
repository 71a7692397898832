#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace Tavo {

class TextAdapter;

// A filled bar with two texts its owner writes.
class ProgressBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bar;
    engine::Ref<TextAdapter> countText;
    engine::Ref<TextAdapter> percentText;

    void UpdatePercent(float amount);
};

}  // namespace Tavo
