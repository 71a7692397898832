#pragma once
#include "engine/core/templates/MethodInfo.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace engine {

class CloneContext;
class Component;
class FieldReadContext;
class JsonValue;

// One listener of a template-bound event: a registered method of a component of the same tree, called
// without argument, with the event's argument, or with a fixed argument that the template gives.
class TemplateListener {
public:
    enum class Mode { Plain, EventArgument, FixedArgument };

    Component* target() const { return target_.Get(); }
    const MethodInfo& method() const { return *method_; }
    Mode mode() const { return mode_; }

    // `eventArgument` is the address of the event's argument (null for events without one). A listener
    // whose target is gone does nothing.
    void Invoke(void* eventArgument) const;

    // A list of {"target": path, "type": component type, "method": name[, "argument": value]}.
    static void ReadList(const JsonValue& value, std::vector<TemplateListener>& out,
                         FieldReadContext& context, const std::optional<ArgumentType>& eventArgument);
    static void CopyList(const std::vector<TemplateListener>& from, std::vector<TemplateListener>& to,
                         CloneContext& context);

private:
    Ref<Component> target_;
    const MethodInfo* method_ = nullptr;
    Mode mode_ = Mode::Plain;
    std::shared_ptr<const MethodArgument> argument_;
};

}  // namespace engine
