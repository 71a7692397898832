#pragma once
#include "src/world/RocketResources.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Tavo {
class TextAdapter;
}

namespace Tavo::World {

// The small fill gauge shown over a tank group that takes part in a resource transfer.
class TransferGauge : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::Image> resourceBar;
    engine::Ref<TextAdapter> percentText;

    // Puts the gauge over the transfer part's centre of mass and shows its group's fill. The screen point
    // is set as the holder's world position, which on the HUD's overlay canvas is the pixel itself, so the
    // gauge sits over the tank whatever the canvas scale.
    void DrawFuelPercent(const RocketResources::Transfer& transfer);
};

}  // namespace Tavo::World
