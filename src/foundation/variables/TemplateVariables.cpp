/*
 * Connects template values to the variables module they read from, in two phases. While JSON is
 * read, ReadObject takes the module from an explicit member or falls back to DefaultToRoot, which
 * postpones the lookup until the tree exists; when a template is cloned, Remap translates the
 * reference through the clone context.
 */
#include "src/foundation/variables/TemplateVariables.h"

#include "src/foundation/variables/VariablesModule.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneContext.h"
#include "engine/core/templates/FieldKind.h"
#include "engine/core/templates/FieldReadContext.h"
#include "engine/core/templates/JsonValue.h"

namespace Tavo::Variables {

// `variablesMember` is matched before `readMember` is asked, so a kind never sees that name and
// need not handle it.
void TemplateVariables::ReadObject(const engine::JsonValue& value, std::string_view expected,
                                   std::string_view variablesMember, engine::Ref<VariablesModule>& variables,
                                   const MemberReader& readMember, engine::FieldReadContext& context) {
    if (!value.IsObject()) context.FailType(value, expected);
    bool explicitVariables = false;
    value.ForEachMember([&](const std::string& name, engine::JsonValue member) {
        auto scope = context.Enter(name);
        if (name == variablesMember) {
            explicitVariables = true;
            engine::FieldKind<engine::Ref<VariablesModule>>::Read(member, variables, context);
        } else if (!readMember(name, member)) {
            context.Fail("unknown member; expected " + std::string(expected));
        }
    });
    // Decided only after the loop, since the module member may come last. Once it has appeared,
    // the root is not consulted, whatever the member read.
    if (!explicitVariables) DefaultToRoot(variables, context);
}

void TemplateVariables::DefaultToRoot(engine::Ref<VariablesModule>& variables,
                                      engine::FieldReadContext& context) {
    // Cleared first, so a value read outside a tree ends up with no module rather than an earlier
    // one.
    variables = nullptr;
    if (!context.inTree()) return;
    // Filled in at this address once the whole tree exists; a root without variables leaves it empty.
    context.ReferInTree("", [&variables](engine::SceneObject& root) {
        variables = root.GetComponent<VariablesModule>();
        return std::string();
    });
}

void TemplateVariables::Remap(const engine::Ref<VariablesModule>& from, engine::Ref<VariablesModule>& to,
                              engine::CloneContext& context) {
    to = context.Remap(from.Get());
}

}  // namespace Tavo::Variables
