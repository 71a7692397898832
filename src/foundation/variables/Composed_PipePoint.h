#pragma once
#include "src/foundation/variables/Composed.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/TemplateVariables.h"
#include "engine/core/templates/FieldKind.h"
#include "src/foundation/util/PipePoint.h"

namespace Tavo::Variables {

// One cross-section of a composed pipe: position and width from expressions, the three numbers along the
// pipe left NaN (the pipe shape works them out). Every recalculation counts as a change.
class Composed_PipePoint : public Composed<PipePoint> {
public:
    Composed_Vector2 position;
    Composed_Vector2 width;

    Composed_PipePoint() = default;
    Composed_PipePoint(engine::Vector2 pointPosition, engine::Vector2 pointWidth)
        : position(pointPosition), width(pointWidth) {}
    Composed_PipePoint(const Composed_PipePoint& other)
        : Composed(other), position(other.position), width(other.width) {}

protected:
    PipePoint ComputeValue(bool subscribe) override;
    bool IsEqual(const PipePoint&, const PipePoint&) const override { return false; }
};

}  // namespace Tavo::Variables

namespace engine {

// {"position": ..., "width": ...}, each optional; "variables" may name the module, otherwise the root's.
template <>
struct FieldKind<Tavo::Variables::Composed_PipePoint> {
    using Kind = Tavo::Variables::Composed_PipePoint;
    static void Read(const JsonValue& value, Kind& out, FieldReadContext& context) {
        Tavo::Variables::TemplateVariables::ReadPair(value, out, "position", &Kind::position, "width",
                                                     &Kind::width, context);
    }
    static void Copy(const Kind& from, Kind& to, CloneContext& context) {
        Tavo::Variables::TemplateVariables::CopyPair(from, to, &Kind::position, &Kind::width, context);
    }
};

}  // namespace engine
