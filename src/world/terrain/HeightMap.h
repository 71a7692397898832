#pragma once
#include "src/foundation/io/JsonField.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {
class Texture;
}

namespace Tavo {

// A one-dimensional table of samples that terrain formulas read: a repeating profile of heights (0..1 for
// maps, any values for curves). Built-in maps come from text files, custom ones from text or images.
class HeightMap {
public:
    std::vector<float> points{0.0f, 1.0f};

    // Linear between neighbouring points, wrapping every 1: with n = points - 1 the segment is
    // floor(n * x) mod n, so 1 gives the first point and negative inputs wrap the same way. A non-finite
    // input has no place on the map and gives the first point. A map of one point is flat; of none, 0.
    float Sample(double x) const;
    // The first point at or below 0, the last at or above 1, else Sample.
    float SampleClamped(double x) const;

    // The numbers of a text: runs of digits, "-", "." and "e"; anything else ends a run, and a run still
    // open at the end of the text is dropped. None when a run isn't a float or fewer than two are found.
    static std::optional<HeightMap> ParseHeightMap(std::string_view text);
    // One point per column, right to left: how high the opaque part of the column reaches from the
    // bottom, with the alpha of its first see-through pixel, as a fraction of the height. None for an
    // unreadable image or one narrower than two columns.
    static std::optional<HeightMap> FromImage(const engine::Texture& image);

    static constexpr auto JsonMembers() { return std::tuple{JsonField("points", &HeightMap::points)}; }
};

}  // namespace Tavo
