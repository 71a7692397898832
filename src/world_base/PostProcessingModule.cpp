/*
 * Finds the colour grading for a height by blending linearly between the two neighbouring keys,
 * which have to be sorted by rising height.
 */
#include "src/world_base/PostProcessingModule.h"

namespace Tavo {

PostProcessingModule::Key PostProcessingModule::GetKeyAtHeight(float height) const {
    if (keys.empty()) return Key{};
    // These two tests also settle a list with a single key, so the search below can count on two.
    if (height >= keys.back().height) return keys.back();
    if (height <= keys.front().height) return keys.front();

    // Short of the last key's height, so the search ends there at the latest.
    std::size_t i = 1;
    while (keys[i].height < height) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Between keys at 1000 and 3000 m, a height of 1500 gives t = 0.25.
    float t = a.height == b.height ? 0.0f : (height - a.height) / (b.height - a.height);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const auto blend = [t](float from, float to) { return from + t * (to - from); };
    Key key;
    key.height = blend(a.height, b.height);
    key.shadowIntensity = blend(a.shadowIntensity, b.shadowIntensity);
    key.starIntensity = blend(a.starIntensity, b.starIntensity);
    key.hueShift = blend(a.hueShift, b.hueShift);
    key.saturation = blend(a.saturation, b.saturation);
    key.contrast = blend(a.contrast, b.contrast);
    key.red = blend(a.red, b.red);
    key.green = blend(a.green, b.green);
    key.blue = blend(a.blue, b.blue);
    return key;
}

}  // namespace Tavo
