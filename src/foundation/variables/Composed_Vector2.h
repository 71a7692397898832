#pragma once
#include "src/foundation/variables/Composed.h"
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/TemplateVariables.h"
#include "engine/core/templates/FieldKind.h"
#include "engine/math/Vector2.h"

namespace Tavo::Variables {

// A scene vector of two composed numbers. Moves shorter than about 1e-5 are no change.
class Composed_Vector2 : public Composed<engine::Vector2> {
public:
    Composed_Float x;
    Composed_Float y;

    Composed_Vector2() = default;
    // Each component as the text of the number in the 7-digit general format; through the "E" rule of
    // Composed_Float, components below 1e-4 or from 1e7 up become 0.
    explicit Composed_Vector2(engine::Vector2 v);
    Composed_Vector2(const Composed_Vector2& other) : Composed(other), x(other.x), y(other.y) {}

protected:
    engine::Vector2 ComputeValue(bool subscribe) override;
    // engine::Vector2's == is the squared distance below 9.9999994e-11, in single precision.
    bool IsEqual(const engine::Vector2& a, const engine::Vector2& b) const override { return a == b; }
};

}  // namespace Tavo::Variables

namespace engine {

// {"x": ..., "y": ...}, each optional; "variables" may name the module, otherwise the root's.
template <>
struct FieldKind<Tavo::Variables::Composed_Vector2> {
    using Kind = Tavo::Variables::Composed_Vector2;
    static void Read(const JsonValue& value, Kind& out, FieldReadContext& context) {
        Tavo::Variables::TemplateVariables::ReadPair(value, out, "x", &Kind::x, "y", &Kind::y, context);
    }
    static void Copy(const Kind& from, Kind& to, CloneContext& context) {
        Tavo::Variables::TemplateVariables::CopyPair(from, to, &Kind::x, &Kind::y, context);
    }
};

}  // namespace engine
