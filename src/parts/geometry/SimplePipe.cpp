/*
 * Publishes a new two-point pipe shape whenever one of the four sizes changes.
 */
#include "src/parts/geometry/SimplePipe.h"

namespace Tavo {

void SimplePipe::Initialize() {
    const auto output = engine::Handler<>::Bind(this, &SimplePipe::Output);
    width_a.OnChange() += output;
    width_b.OnChange() += output;
    height_a.OnChange() += output;
    height_b.OnChange() += output;
}

void SimplePipe::Output() {
    auto shape = std::make_shared<PipeShape>();
    // Each point pairs a position on the axis with a width vector along x.
    shape->AddPoint({0.0f, height_a.Value()}, {width_a.Value(), 0.0f});
    shape->AddPoint({0.0f, height_b.Value()}, {width_b.Value(), 0.0f});
    SetPipe(std::move(shape));
}

}  // namespace Tavo
