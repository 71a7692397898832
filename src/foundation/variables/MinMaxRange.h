/*
 * Holds a lower and an upper bound as two composed numbers and lets templates load and clone the
 * pair. Reading and cloning pass each bound, with the same context, to the field kind of
 * Composed_Float, so the pair keeps no variables module of its own, unlike the composed pairs read
 * through TemplateVariables::ReadPair.
 */
#pragma once
#include "src/foundation/variables/Composed_Float.h"

#include "engine/core/templates/FieldKind.h"

namespace Tavo::Variables {

// A pair of composed bounds; its users read the two values.
struct MinMaxRange {
    Composed_Float min;
    Composed_Float max;
};

}  // namespace Tavo::Variables

namespace engine {

// {"min": expression, "max": expression}, each optional.
template <>
struct FieldKind<Tavo::Variables::MinMaxRange> {
    // An absent member leaves its bound as it was in `out`: {"max": ...} touches out.max alone,
    // and {} changes neither.
    static void Read(const JsonValue& value, Tavo::Variables::MinMaxRange& out, FieldReadContext& context) {
        if (!value.IsObject()) context.FailType(value, "an object of min and max");
        value.ForEachMember([&](const std::string& name, JsonValue member) {
            auto scope = context.Enter(name);
            if (name == "min")
                FieldKind<Tavo::Variables::Composed_Float>::Read(member, out.min, context);
            else if (name == "max")
                FieldKind<Tavo::Variables::Composed_Float>::Read(member, out.max, context);
            else
                context.Fail("unknown member; expected an object of min and max");
        });
    }
    static void Copy(const Tavo::Variables::MinMaxRange& from, Tavo::Variables::MinMaxRange& to,
                     CloneContext& context) {
        FieldKind<Tavo::Variables::Composed_Float>::Copy(from.min, to.min, context);
        FieldKind<Tavo::Variables::Composed_Float>::Copy(from.max, to.max, context);
    }
};

}  // namespace engine
