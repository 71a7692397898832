/*
 * Evaluates the composed cross-sections and hands them to SetPipe, again whenever the composed
 * shape reports a change.
 */
#include "src/parts/geometry/CustomPipe.h"

namespace Tavo {

// Two cross-sections of width 1, at heights 0 and 1.
Variables::Composed_Pipe CustomPipe::DefaultShape() {
    Variables::Composed_Pipe shape;
    shape.points.emplace_back(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 0.0f));
    shape.points.emplace_back(engine::Vector2(0.0f, 1.0f), engine::Vector2(1.0f, 0.0f));
    return shape;
}

void CustomPipe::Initialize() {
    composedShape.OnChange() += engine::Handler<>::Bind(this, &CustomPipe::Output);
}

void CustomPipe::Output() {
    SetPipe(composedShape.Value());
}

}  // namespace Tavo
