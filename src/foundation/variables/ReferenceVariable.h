#pragma once
#include "src/foundation/variables/VariableList.h"
#include "src/foundation/variables/TemplateVariables.h"
#include "src/foundation/variables/ValueChanges.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/foundation/util/HandlerArg.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/core/templates/FieldKind.h"

#include <cassert>
#include <concepts>
#include <string>
#include <utility>

namespace Tavo::Variables {

// A module setting that names a variable of its part. Bound, it reads, writes and watches that shared
// variable; with no name, no module or an undeclared name it keeps a value of its own and behaves as an
// observable value. The name is looked up once, at the first use that has both a name and a module.
template <class T>
class ReferenceVariable {
public:
    using ValueType = T;
    using Arg = HandlerArg<T>;
    using LiveVariable = typename VariableList<T>::Variable;

    // Kept in templates.
    std::string variableName;
    engine::Ref<VariablesModule> referenceToVariables;
    T localValue{};

    virtual ~ReferenceVariable() = default;
    // Copies what templates keep; the lookup and the local subscribers start afresh.
    ReferenceVariable(const ReferenceVariable& other)
        : variableName(other.variableName),
          referenceToVariables(other.referenceToVariables),
          localValue(other.localValue) {}
    ReferenceVariable& operator=(const ReferenceVariable&) = delete;

    // The live variable, looked up on the first call only; needs a module.
    LiveVariable* Variable() const {
        assert(referenceToVariables && "ReferenceVariable::Variable: no variables module");
        if (!initialized_) {
            variable_ = GetVariableList(variableName);
            initialized_ = true;
        }
        return variable_;
    }

    // Worked out at every use: a bound reference whose part is gone counts as local again.
    bool Local() const { return variableName.empty() || !referenceToVariables || Variable() == nullptr; }

    T Value() const { return Local() ? localValue : variable_->Value(); }
    void SetValue(T v) {
        if (!Local()) {
            variable_->SetValue(std::move(v));
            return;
        }
        if (IsEqual(localValue, v)) return;
        T old = std::exchange(localValue, v);
        ValueChanges::Note();
        onLocalValueChange_.Invoke();
        onLocalValueChangeNew_.Invoke(v);
        onLocalValueChangeOldNew_.Invoke(old, v);
    }

    // Subscriptions read `reference.OnChange() += handler`; each runs the handler once at once, then joins
    // the list of the variable, or the local list while the reference is local.
    ReferenceVariable& OnChange() { return *this; }

    ReferenceVariable& operator+=(engine::Handler<> handler) {
        handler();
        if (Local())
            onLocalValueChange_ += std::move(handler);
        else
            variable_->onChange += std::move(handler);
        return *this;
    }
    ReferenceVariable& operator+=(engine::Handler<Arg> handler) {
        handler(Value());
        if (Local())
            onLocalValueChangeNew_ += std::move(handler);
        else
            variable_->onChangeNew += std::move(handler);
        return *this;
    }
    ReferenceVariable& operator+=(engine::Handler<Arg, Arg> handler) {
        const T current = Value();
        handler(current, current);
        if (Local())
            onLocalValueChangeOldNew_ += std::move(handler);
        else
            variable_->onChangeOldNew += std::move(handler);
        return *this;
    }
    // There is deliberately no removal for handlers of old and new value.
    ReferenceVariable& operator-=(const engine::Handler<>& handler) {
        if (Local())
            onLocalValueChange_ -= handler;
        else
            variable_->onChange -= handler;
        return *this;
    }
    ReferenceVariable& operator-=(const engine::Handler<Arg>& handler) {
        if (Local())
            onLocalValueChangeNew_ -= handler;
        else
            variable_->onChangeNew -= handler;
        return *this;
    }

    // The variable of this kind named `name` in referenceToVariables, or null.
    virtual LiveVariable* GetVariableList(const std::string& name) const = 0;

protected:
    ReferenceVariable() = default;
    explicit ReferenceVariable(std::string name) : variableName(std::move(name)) {}

    // True when assigning b over a local a is no change.
    virtual bool IsEqual(Arg a, Arg b) const = 0;

private:
    mutable bool initialized_ = false;
    mutable LiveVariable* variable_ = nullptr;
    engine::HandlerList<> onLocalValueChange_;
    engine::HandlerList<Arg> onLocalValueChangeNew_;
    engine::HandlerList<Arg, Arg> onLocalValueChangeOldNew_;
};

}  // namespace Tavo::Variables

namespace engine {

// {"variableName": name, "localValue": value}, both optional; "referenceToVariables" may name the module,
// which is otherwise the root's VariablesModule (none in interface templates: the reference is local).
template <class R>
requires std::derived_from<R, Tavo::Variables::ReferenceVariable<typename R::ValueType>>
struct FieldKind<R> {
    using Value = typename R::ValueType;
    static void Read(const JsonValue& value, R& out, FieldReadContext& context) {
        Tavo::Variables::TemplateVariables::ReadObject(
            value, "an object of variableName and localValue", "referenceToVariables",
            out.referenceToVariables,
            [&](const std::string& name, const JsonValue& member) {
                if (name == "variableName") {
                    FieldKind<std::string>::Read(member, out.variableName, context);
                } else if (name == "localValue") {
                    FieldKind<Value>::Read(member, out.localValue, context);
                    Tavo::Variables::ValueChanges::Note();
                } else {
                    return false;
                }
                return true;
            },
            context);
    }
    static void Copy(const R& from, R& to, CloneContext& context) {
        to.variableName = from.variableName;
        to.localValue = from.localValue;
        Tavo::Variables::ValueChanges::Note();
        Tavo::Variables::TemplateVariables::Remap(from.referenceToVariables, to.referenceToVariables,
                                                  context);
    }
};

}  // namespace engine
