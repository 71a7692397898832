#pragma once
#include <functional>
#include <string>

namespace engine {

class CloneContext;
class FieldReadContext;
class JsonValue;

// One field that templates and records may set: how to read it into an owner and copy it between two.
// The owner pointers point at the type that registered the field.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const JsonValue& value, FieldReadContext& context)> read;
    std::function<void(const void* from, void* to, CloneContext& context)> copy;
};

}  // namespace engine
