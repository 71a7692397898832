#pragma once
#include "src/foundation/variables/Composed.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/TemplateVariables.h"
#include "engine/core/templates/FieldKind.h"
#include "engine/math/Rect.h"

namespace Tavo::Variables {

// A rectangle of a composed position and size. Every recalculation counts as a change.
class Composed_Rect : public Composed<engine::Rect> {
public:
    Composed_Vector2 position;
    Composed_Vector2 size;

    Composed_Rect() = default;
    Composed_Rect(const Composed_Rect& other) : Composed(other), position(other.position), size(other.size) {}

protected:
    engine::Rect ComputeValue(bool subscribe) override;
    bool IsEqual(const engine::Rect&, const engine::Rect&) const override { return false; }
};

}  // namespace Tavo::Variables

namespace engine {

// {"position": ..., "size": ...}, each optional; "variables" may name the module, otherwise the root's.
template <>
struct FieldKind<Tavo::Variables::Composed_Rect> {
    using Kind = Tavo::Variables::Composed_Rect;
    static void Read(const JsonValue& value, Kind& out, FieldReadContext& context) {
        Tavo::Variables::TemplateVariables::ReadPair(value, out, "position", &Kind::position, "size",
                                                     &Kind::size, context);
    }
    static void Copy(const Kind& from, Kind& to, CloneContext& context) {
        Tavo::Variables::TemplateVariables::CopyPair(from, to, &Kind::position, &Kind::size, context);
    }
};

}  // namespace engine
