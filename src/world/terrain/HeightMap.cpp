/*
 * Reads height maps from text or an image and samples them with linear interpolation. Points are
 * evenly spaced over 0 to 1; Sample repeats them beyond that range, while SampleClamped holds the
 * end values there and passes the rest on to Sample.
 */
#include "src/world/terrain/HeightMap.h"

#include "engine/render/Texture.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace Tavo {

namespace {

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e';
}

// A whole run as a float. A value beyond the float range is refused like any other bad run; one that
// underflows reads as the nearest float (0 or subnormal).
std::optional<float> ParseRun(std::string_view run) {
    float value = 0.0f;
    const char* end = run.data() + run.size();
    const auto parsed = std::from_chars(run.data(), end, value);
    if (parsed.ec == std::errc() && parsed.ptr == end) return value;
    // Float overflow and underflow give the same error, so the run is read again as a double: 1e50
    // is refused, 1e-50 becomes 0.
    if (parsed.ec != std::errc::result_out_of_range || parsed.ptr != end) return std::nullopt;
    double wide = 0.0;
    const auto widened = std::from_chars(run.data(), end, wide);
    if (widened.ec != std::errc() || widened.ptr != end || std::abs(wide) >= 1.0) return std::nullopt;
    return static_cast<float>(wide);
}

}  // namespace

float HeightMap::Sample(double x) const {
    if (points.empty()) return 0.0f;
    if (points.size() == 1) return points[0];
    const double n = static_cast<double>(points.size() - 1);
    // With points 0, 10, 20 and x = 1.75, y is 3.5: the segment is 3 % 2 = 1, f is 0.5 and the
    // result 15.
    const double y = n * x;
    if (!std::isfinite(y)) return points[0];
    const double whole = std::floor(y);
    std::size_t i = 0;
    if (std::abs(whole) < 0x1p62) {
        const auto count = static_cast<std::int64_t>(points.size() - 1);
        std::int64_t segment = static_cast<std::int64_t>(whole) % count;
        // The remainder keeps the sign: for x = -0.25 and two segments, whole is -1 and the
        // segment becomes 1.
        if (segment < 0) segment += count;
        i = static_cast<std::size_t>(segment);
    } else {
        // Far out, where whole numbers no longer fit: fmod is exact, so the segment is still right.
        double segment = std::fmod(whole, n);
        if (segment < 0.0) segment += n;
        i = static_cast<std::size_t>(segment);
    }
    const auto f = static_cast<float>(y - whole);
    return (1.0f - f) * points[i] + f * points[i + 1];
}

float HeightMap::SampleClamped(double x) const {
    if (points.empty()) return 0.0f;
    // Sample would wrap 1.0 round to the first point, so the ends are answered here. NaN fails
    // both tests and gets the first point from Sample.
    if (x >= 1.0) return points.back();
    if (x <= 0.0) return points.front();
    return Sample(x);
}

std::optional<HeightMap> HeightMap::ParseHeightMap(std::string_view text) {
    HeightMap map;
    map.points.clear();
    std::size_t start = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsNumberCharacter(text[i])) {
            if (!inRun) start = i;
            inRun = true;
            continue;
        }
        if (!inRun) continue;
        inRun = false;
        const std::optional<float> value = ParseRun(text.substr(start, i - start));
        if (!value) return std::nullopt;
        map.points.push_back(*value);
    }
    if (map.points.size() < 2) return std::nullopt;
    return map;
}

std::optional<HeightMap> HeightMap::FromImage(const engine::Texture& image) {
    const int width = image.width();
    const int height = image.height();
    if (!image.isReadable() || width < 2) return std::nullopt;
    HeightMap map;
    map.points.assign(static_cast<std::size_t>(width), 1.0f);
    for (int x = 0; x < width; ++x) {
        float value = 1.0f;
        for (int y = 0; y < height; ++y) {
            const float alpha = image.GetPixel(x, y).a / 255.0f;
            if (alpha < 1.0f) {
                // Opaque pixels are counted from y = 0 and the first other one adds its alpha: two
                // opaque, then alpha 0.5, in a height of 4 gives 0.625. A column with no such
                // pixel stays 1.
                value = (static_cast<float>(y) + alpha) / static_cast<float>(height);
                break;
            }
        }
        // Columns are stored mirrored: x = 0 becomes the last point.
        map.points[static_cast<std::size_t>(width - 1 - x)] = value;
    }
    return map;
}

}  // namespace Tavo
