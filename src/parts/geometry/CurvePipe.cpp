/*
 * Samples a chain of quadratic curves and turns each sample into a horizontal cross-section
 * centred on x = 0. A change to a control point or to the scale reruns the whole path from
 * GetPoints to SetPipe.
 */
#include "src/parts/geometry/CurvePipe.h"

#include <algorithm>
#include <string>

namespace Tavo {

using engine::Vector2;

void CurvePipe::Initialize() {
    const auto output = engine::Handler<>::Bind(this, &CurvePipe::Output);
    // Only the points present now are bound; one added later would not trigger Output.
    for (Variables::Composed_Vector2& point : points) point.OnChange() += output;
    scale.OnChange() += output;
    Output();
}

std::vector<Vector2> CurvePipe::GetPoints() {
    std::vector<Vector2> samples;
    const std::size_t count = points.size();
    // Curves share their end points, so an even number of control points leaves one without a curve.
    if (count >= 2 && count % 2 == 0)
        Fail(std::to_string(count) + " control points do not make whole curves; give an odd number");
    const Vector2 factor = scale.Value();
    std::size_t curve = 0;
    // The sum stays on the left because count is unsigned: with no points, count - 2 would wrap
    // around. Fewer than three points give no samples.
    for (std::size_t index = 0; index + 2 < count; index += 2, ++curve) {
        if (curve >= pointCount.size())
            Fail("pointCount has " + std::to_string(pointCount.size()) + " entries for " +
                 std::to_string((count - 1) / 2) + " curves");
        const int samplesOfCurve = pointCount[curve];
        // A single sample would make the divisor samplesOfCurve - 1 zero below.
        if (samplesOfCurve == 1)
            Fail("curve " + std::to_string(curve) + " has a pointCount of 1; give 2 or more");
        const Vector2 a = points[index].Value();
        const Vector2 b = points[index + 1].Value();
        const Vector2 c = points[index + 2].Value();
        // Later curves skip i = 0, which repeats the end of the curve before: counts of 3 and 3
        // give 3 + 2 = 5 samples.
        for (int i = curve == 0 ? 0 : 1; i < samplesOfCurve; ++i) {
            const float t =
                std::clamp(static_cast<float>(i) / static_cast<float>(samplesOfCurve - 1), 0.0f, 1.0f);
            // Interpolating twice gives the curve point; at t = 0.5 it is a / 4 + b / 2 + c / 4.
            const Vector2 sample =
                Vector2::LerpUnclamped(Vector2::LerpUnclamped(a, b, t), Vector2::LerpUnclamped(b, c, t), t);
            samples.push_back(Vector2::Scale(sample, factor));
        }
    }
    return samples;
}

void CurvePipe::Output() {
    auto shape = std::make_shared<PipeShape>();
    for (Vector2 sample : GetPoints()) shape->AddPoint({0.0f, sample.y}, {2.0f * sample.x, 0.0f});
    SetPipe(std::move(shape));
}

}  // namespace Tavo
