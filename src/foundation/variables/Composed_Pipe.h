#pragma once
#include "src/foundation/variables/Composed.h"
#include "src/foundation/variables/Composed_PipePoint.h"
#include "src/foundation/variables/TemplateVariables.h"
#include "engine/core/templates/FieldKind.h"
#include "src/foundation/util/PipeShape.h"

#include <deque>
#include <memory>

namespace Tavo::Variables {

// A pipe shape from a list of composed cross-sections. Any point's change rebuilds the whole shape as a
// new object; every recalculation counts as a change.
class Composed_Pipe : public Composed<std::shared_ptr<PipeShape>> {
public:
    // A deque, so points keep their place (and their subscriptions) as more are appended.
    std::deque<Composed_PipePoint> points;

    Composed_Pipe() = default;
    Composed_Pipe(const Composed_Pipe& other) : Composed(other), points(other.points) {}

protected:
    std::shared_ptr<PipeShape> ComputeValue(bool subscribe) override;
    bool IsEqual(const std::shared_ptr<PipeShape>&, const std::shared_ptr<PipeShape>&) const override {
        return false;
    }
};

}  // namespace Tavo::Variables

namespace engine {

// An object of points, each member optional; "variables" may name the module, otherwise the root's.
template <>
struct FieldKind<Tavo::Variables::Composed_Pipe> {
    static void Read(const JsonValue& value, Tavo::Variables::Composed_Pipe& out, FieldReadContext& context) {
        Tavo::Variables::TemplateVariables::ReadObject(
            value, "an object of points", "variables", out.variables,
            [&](const std::string& name, const JsonValue& member) {
                if (name != "points") return false;
                if (!member.IsArray()) context.FailType(member, "a list of points");
                // Appended one by one: a deque keeps every point (and the references read into it) in place.
                out.points.clear();
                for (std::size_t i = 0; i < member.size(); ++i) {
                    auto scope = context.Enter(i);
                    FieldKind<Tavo::Variables::Composed_PipePoint>::Read(member[i], out.points.emplace_back(),
                                                                         context);
                }
                return true;
            },
            context);
    }
    static void Copy(const Tavo::Variables::Composed_Pipe& from, Tavo::Variables::Composed_Pipe& to,
                     CloneContext& context) {
        Tavo::Variables::TemplateVariables::Remap(from.variables, to.variables, context);
        to.points.clear();
        for (const Tavo::Variables::Composed_PipePoint& point : from.points)
            FieldKind<Tavo::Variables::Composed_PipePoint>::Copy(point, to.points.emplace_back(), context);
    }
};

}  // namespace engine
