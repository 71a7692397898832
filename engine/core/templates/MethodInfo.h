#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace engine {

class CloneContext;
class Component;
class FieldReadContext;
class JsonValue;

// A fixed argument that a template gives a listener; copied along with the listener on clone.
class MethodArgument {
public:
    virtual ~MethodArgument() = default;
    virtual std::shared_ptr<const MethodArgument> Clone(CloneContext& context) const = 0;
};

// The type of a method parameter or of an event's argument, as listeners are matched to events.
struct ArgumentType {
    std::type_index type;
    bool mutableReference = false;  // a non-const reference: the callee may change what it gets
    std::string name;               // for messages
};

// A method of a component type that template-bound events may call, registered by name with the type's
// fields. It takes nothing or one parameter.
struct MethodInfo {
    std::string name;
    std::optional<ArgumentType> parameter;
    std::function<void(Component& target)> call;  // without parameter
    // With the address of a value of the parameter's type.
    std::function<void(Component& target, void* argument)> callWithArgument;
    // A fixed argument read from a template; empty for parameters a file cannot supply (mutable references).
    std::function<std::shared_ptr<const MethodArgument>(const JsonValue& value, FieldReadContext& context)>
        readArgument;
    std::function<void(Component& target, const MethodArgument& argument)> callWithFixedArgument;
};

}  // namespace engine
