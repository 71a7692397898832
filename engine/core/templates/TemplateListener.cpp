/*
 * Binds the listener entries of a template to registered methods, calls them, and copies them for
 * clones. ReadList does the checking at load time: it looks up type and method, picks the mode and
 * reads a fixed argument, so Invoke only has to switch on the stored mode. The target comes last,
 * through a callback left with the context, because the component it names may not exist yet while
 * the list is read. CopyList keeps method and mode and maps targets through the clone context.
 */
#include "engine/core/templates/TemplateListener.h"

#include "engine/core/templates/CloneContext.h"
#include "engine/core/Component.h"
#include "engine/core/templates/FieldReadContext.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/templates/JsonValue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// A missing member is reported at the listener itself, a value of the wrong kind one level deeper,
// because the scope is entered between the two checks.
const std::string& RequiredText(const JsonValue& entry, const char* member, FieldReadContext& context) {
    std::optional<JsonValue> value = entry.Member(member);
    if (!value) context.Fail(std::string("a listener needs \"") + member + "\"");
    auto scope = context.Enter(member);
    if (!value->IsString()) context.FailType(*value, "a text");
    return value->AsString();
}

}  // namespace

void TemplateListener::Invoke(void* eventArgument) const {
    Component* target = target_.Get();
    if (!target) return;
    switch (mode_) {
        case Mode::Plain:
            method_->call(*target);
            break;
        case Mode::EventArgument:
            // The pointer is passed on unchecked: ReadList picks this mode only when the event's
            // type equals the parameter's.
            method_->callWithArgument(*target, eventArgument);
            break;
        case Mode::FixedArgument:
            method_->callWithFixedArgument(*target, *argument_);
            break;
    }
}

void TemplateListener::ReadList(const JsonValue& value, std::vector<TemplateListener>& out,
                                FieldReadContext& context, const std::optional<ArgumentType>& eventArgument) {
    if (!value.IsArray()) context.FailType(value, "a list of listeners");
    // Sized once: the targets are filled in later at these addresses.
    out.assign(value.size(), TemplateListener());
    for (size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Enter(i);
        const JsonValue entry = value[i];
        if (!entry.IsObject()) context.FailType(entry, "a listener object");
        // Runs before the required members are read, so a misspelt "metod" is reported as unknown
        // and not as a missing "method".
        entry.ForEachMember([&](const std::string& name, JsonValue) {
            if (name != "target" && name != "type" && name != "method" && name != "argument")
                context.Fail("a listener has no member \"" + name + "\"");
        });
        TemplateListener& listener = out[i];
        const std::string& path = RequiredText(entry, "target", context);
        const std::string& typeName = RequiredText(entry, "type", context);
        const std::string& methodName = RequiredText(entry, "method", context);

        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) context.Fail("unknown component type '" + typeName + "'");
        const MethodInfo* method = FieldRegistry::FindMethod(type->type, methodName);
        if (!method) context.Fail(typeName + " has no registered method '" + methodName + "'");
        // A plain pointer to the registry's record, shared by each copy of the listener, so that
        // record must stay in place while listeners exist.
        listener.method_ = method;

        const std::string callName = typeName + "." + methodName;
        // A fixed argument wins over the event's own, even when the types of both would fit.
        if (std::optional<JsonValue> argument = entry.Member("argument")) {
            auto argumentScope = context.Enter("argument");
            if (!method->parameter) context.Fail(callName + " takes no argument");
            if (!method->readArgument)
                context.Fail(callName + " takes a " + method->parameter->name +
                             " that a template cannot give");
            listener.mode_ = Mode::FixedArgument;
            listener.argument_ = method->readArgument(*argument, context);
        } else if (!method->parameter) {
            // A method without a parameter fits any event; the event's argument is simply not
            // passed.
            listener.mode_ = Mode::Plain;
        } else if (eventArgument && eventArgument->type == method->parameter->type &&
                   (!method->parameter->mutableReference || eventArgument->mutableReference)) {
            // The types must be equal, without conversion. A method taking `UsePartData&` is
            // refused by an event that passes `const UsePartData&`, while a method that only reads
            // accepts both.
            listener.mode_ = Mode::EventArgument;
        } else {
            std::string passes = eventArgument ? "a " + eventArgument->name : std::string("nothing");
            // With equal types, only the mutability test can have led here, so the message names
            // that.
            if (eventArgument && eventArgument->type == method->parameter->type)
                passes = "a " + eventArgument->name + " it may not change";
            context.Fail(callName + " takes a " + method->parameter->name + " but the event passes " +
                         passes);
        }

        const std::type_index wanted = type->type;
        // Holds a reference to an element of `out`, so `out` must not be resized or destroyed
        // before the references are resolved. An empty result means the target was found; other
        // text tells why not. Of several matching components the first in the object's order is
        // taken.
        context.ReferInTree(path, [&listener, wanted, typeName](SceneObject& target) -> std::string {
            for (const auto& component : target.components())
                if (const Component& held = *component; FieldRegistry::IsA(typeid(held), wanted)) {
                    listener.target_ = component.get();
                    return {};
                }
            return "'" + target.name() + "' has no " + typeName;
        });
    }
}

void TemplateListener::CopyList(const std::vector<TemplateListener>& from, std::vector<TemplateListener>& to,
                                CloneContext& context) {
    // `from` and `to` must be different vectors, since this discards the old content of `to`
    // before `from` is read.
    to.assign(from.size(), TemplateListener());
    for (size_t i = 0; i < from.size(); ++i) {
        to[i].target_ = context.Remap(from[i].target_.Get());
        to[i].method_ = from[i].method_;
        to[i].mode_ = from[i].mode_;
        // Null in the other two modes. A fixed argument goes through the clone context like the
        // target, whereas method and mode are copied as they are.
        if (from[i].argument_) to[i].argument_ = from[i].argument_->Clone(context);
    }
}

}  // namespace engine
