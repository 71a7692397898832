#pragma once
#include "engine/core/Ref.h"
#include "engine/core/templates/FieldKind.h"

#include <functional>
#include <string>
#include <string_view>

namespace Tavo::Variables {

class VariablesModule;

// How references and composed values in a template find the variables of their part, shared by their
// field kinds. Part templates keep a VariablesModule on their root; interface templates have none, and
// their references stay local.
class TemplateVariables {
public:
    // Reads one member of an object; false for a name the kind does not know.
    using MemberReader = std::function<bool(const std::string& name, const engine::JsonValue& member)>;

    // A JSON object member by member (`expected` names the form in messages). An optional member
    // "referenceToVariables" or "variables" (`variablesMember`) is read into `variables`; without it,
    // `variables` becomes the tree root's VariablesModule once the tree exists, or stays empty.
    static void ReadObject(const engine::JsonValue& value, std::string_view expected,
                           std::string_view variablesMember, engine::Ref<VariablesModule>& variables,
                           const MemberReader& readMember, engine::FieldReadContext& context);
    // `variables` is the tree root's VariablesModule once the tree exists; none for data records.
    static void DefaultToRoot(engine::Ref<VariablesModule>& variables, engine::FieldReadContext& context);
    // A clone's copy refers to the clone's own module, never to its template's.
    static void Remap(const engine::Ref<VariablesModule>& from, engine::Ref<VariablesModule>& to,
                      engine::CloneContext& context);

    // A composed value made of two composed members, {first: ..., second: ...}, each optional.
    template <class C, class M>
    static void ReadPair(const engine::JsonValue& value, C& out, const char* first, M C::*firstMember,
                         const char* second, M C::*secondMember, engine::FieldReadContext& context) {
        const std::string form = std::string("an object of ") + first + " and " + second;
        ReadObject(
            value, form, "variables", out.variables,
            [&](const std::string& name, const engine::JsonValue& member) {
                M C::*target = name == first ? firstMember : name == second ? secondMember : nullptr;
                if (!target) return false;
                engine::FieldKind<M>::Read(member, out.*target, context);
                return true;
            },
            context);
    }
    template <class C, class M>
    static void CopyPair(const C& from, C& to, M C::*firstMember, M C::*secondMember,
                         engine::CloneContext& context) {
        Remap(from.variables, to.variables, context);
        engine::FieldKind<M>::Copy(from.*firstMember, to.*firstMember, context);
        engine::FieldKind<M>::Copy(from.*secondMember, to.*secondMember, context);
    }
};

}  // namespace Tavo::Variables
