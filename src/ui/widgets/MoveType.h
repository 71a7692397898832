#pragma once

namespace Tavo {

// What one animation element of a MoveModule drives with its curves or gradient. The numbers are those
// that templates may store.
enum class MoveType {
    RotationZ = 0,
    Scale = 1,
    Position = 2,
    CenterOfMass = 3,  // accepted from templates, no effect
    CenterOfDrag = 4,  // likewise
    SpriteColor = 5,
    ImageColor = 6,
    Active = 7,
    Inactive = 8,
    SoundVolume = 9,
    AnchoredPosition = 10,
    RotationXY = 11,
    FloatVariable = 12,
    BoolVariable = 13,
};

}  // namespace Tavo
