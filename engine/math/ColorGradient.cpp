/*
 * Sorts colour keys and alpha keys once at construction, then answers each lookup with a binary
 * search and a linear blend. Colour and alpha are separate tracks, so a lookup finds a segment and
 * a blend factor for each. The search needs sorted keys and a non-empty list; Evaluate checks the
 * latter and keeps the white, opaque default for an empty track.
 */
#include "engine/math/ColorGradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Exact at both ends of the segment.
float Blend(float from, float to, float t) {
    return from * (1.0f - t) + to * t;
}

// The segment around `time` as (left key, right key, blend factor); both keys are the same outside.
template <class Key>
void Locate(const std::vector<Key>& keys, float time, const Key*& left, const Key*& right, float& t) {
    // Outside the keys t stays 0, so Blend returns the held key's value.
    t = 0.0f;
    if (time <= keys.front().time) {
        left = right = &keys.front();
        return;
    }
    if (time >= keys.back().time) {
        left = right = &keys.back();
        return;
    }
    // With keys at 0, 1, 1, 2 and time 1, this finds the key at 2 and left becomes the second key
    // at 1: of keys sharing a time, the last wins.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float value, const Key& key) { return value < key.time; });
    right = &*next;
    left = &*(next - 1);
    t = (time - left->time) / (right->time - left->time);
}

}  // namespace

ColorGradient::ColorGradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color ColorGradient::Evaluate(float time) const {
    // Must precede Locate: NaN fails both of its range checks, and the search would then yield
    // end().
    if (std::isnan(time)) return {time, time, time, time};
    Color result = Color::White();
    if (!colorKeys_.empty()) {
        const ColorKey* left;
        const ColorKey* right;
        float t;
        Locate(colorKeys_, time, left, right, t);
        result.r = Blend(left->color.r, right->color.r, t);
        result.g = Blend(left->color.g, right->color.g, t);
        result.b = Blend(left->color.b, right->color.b, t);
    }
    if (!alphaKeys_.empty()) {
        const AlphaKey* left;
        const AlphaKey* right;
        float t;
        Locate(alphaKeys_, time, left, right, t);
        result.a = Blend(left->alpha, right->alpha, t);
    }
    return result;
}

}  // namespace engine
