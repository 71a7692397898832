#include "src/parts/rendering/BurnMark.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Tavo {

namespace {

constexpr float kScale = 100.0f;

// Halves to even, so a saved burn reads back and writes out the same digits.
long long Hundredths(float value) {
    return static_cast<long long>(std::nearbyint(value * kScale));
}

}  // namespace

BurnMark::BurnSave::BurnSave(const Burn& b)
    : angle(b.angle),
      intensity(b.intensity),
      x(b.x),
      top(SurfacesToText(b.topSurfaces)),
      bottom(SurfacesToText(b.bottomSurfaces)) {}

BurnMark::Burn BurnMark::BurnSave::ToBurn() const {
    return {angle, intensity, x, SurfacesFromText(top), SurfacesFromText(bottom)};
}

std::string BurnMark::BurnSave::SurfacesToText(const std::vector<Line2>& surfaces) {
    std::string out;
    for (const Line2& line : surfaces)
        for (float v : {line.start.x, line.start.y, line.end.x, line.end.y})
            if (std::isfinite(v))
                fmt::format_to(std::back_inserter(out), "{},", Hundredths(v));
            else
                out += "0,";  // a non-finite coordinate has no whole-number form
    return out;
}

std::vector<Line2> BurnMark::BurnSave::SurfacesFromText(const std::string& text) {
    // Every piece but the last is a number; the last is what follows the final comma (empty when written
    // by us).
    std::vector<float> numbers;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        float value = 0.0f;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last)
            throw std::invalid_argument("Burn surface text has a piece that is not a number: \"" +
                                        std::string(first, last) + "\"");
        numbers.push_back(value / kScale);
        start = comma + 1;
    }
    std::vector<Line2> out;
    for (std::size_t i = 0; i + 3 < numbers.size(); i += 4)
        out.emplace_back(engine::Vector2{numbers[i], numbers[i + 1]},
                         engine::Vector2{numbers[i + 2], numbers[i + 3]});
    return out;
}

}  // namespace Tavo
