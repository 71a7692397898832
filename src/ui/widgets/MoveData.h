#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/ui/widgets/MoveType.h"

#include "engine/core/Ref.h"
#include "engine/math/ColorGradient.h"
#include "engine/math/FloatCurve.h"

namespace engine {
class AudioSource;
class Image;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Tavo {

// One element of a MoveModule's animation: what it drives (`type`) and the curves or gradient it reads at
// the module's time minus `offset`. Each type uses only the fields it needs; a missing target is skipped.
struct MoveData {
    MoveType type = MoveType::RotationZ;
    float offset = 0.0f;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Image> image;
    engine::FloatCurve X;
    engine::FloatCurve Y;
    engine::ColorGradient gradient;
    engine::Ref<engine::AudioSource> audioSource;
    Variables::Float_Reference floatVariable;
    Variables::Bool_Reference boolVariable;

    // The element's effect at the module's time `time`.
    void Apply(float time);
};

}  // namespace Tavo
