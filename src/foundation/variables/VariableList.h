#pragma once
#include "src/foundation/variables/AddMissingVariables.h"
#include "src/foundation/variables/ValueChanges.h"
#include "src/foundation/variables/VariableSave.h"
#include "src/foundation/util/HandlerArg.h"
#include "src/foundation/util/OrderedMap.h"
#include "engine/core/HandlerList.h"
#include "engine/core/templates/FieldKind.h"

#include <cassert>
#include <cmath>
#include <concepts>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Tavo::Variables {

// The named variables of one kind (numbers, toggles or texts) of one part: the declarations from the
// part's template and the live variables made from them on first use. Names match exactly.
template <class T>
class VariableList {
public:
    using ValueType = T;
    using Arg = HandlerArg<T>;

    // The live variable of one declaration. Its handler lists are open: others add and remove on them
    // directly, and nothing is called at once.
    class Variable : public VariableBase {
    public:
        explicit Variable(VariableSave& madeFrom)
            : declaration(&madeFrom), value_(madeFrom.template DecodeDefault<T>()) {}

        VariableSave* const declaration;
        engine::HandlerList<> onChange;
        engine::HandlerList<Arg> onChangeNew;
        engine::HandlerList<Arg, Arg> onChangeOldNew;

        const T& Value() const { return value_; }
        void SetValue(T v) {
            if (SameValue(value_, v)) return;
            T old = std::exchange(value_, v);
            ValueChanges::Note();
            onChange.Invoke();
            onChangeNew.Invoke(v);
            onChangeOldNew.Invoke(old, v);
        }
        void SetSave(bool save) { declaration->save = save; }

    private:
        T value_;
    };

    // Template order. A deque, so declarations (and the live variables they point back from) stay put as
    // more are added; there is no removal.
    std::deque<VariableSave> saves;

    // The first declaration decides.
    bool Has(std::string_view name) const {
        for (const VariableSave& save : saves)
            if (save.name == name) return true;
        return false;
    }

    // The live variable of the last declaration with this name, made on first use; null when undeclared.
    // A default that does not decode throws.
    Variable* GetVariable(std::string_view name) {
        for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
            if (it->name != name) continue;
            if (!it->runtimeVariable) it->runtimeVariable = std::make_unique<Variable>(*it);
            return static_cast<Variable*>(it->runtimeVariable.get());
        }
        return nullptr;
    }

    void SetValue(std::string_view name, T value, AddMissingVariables addMissing) {
        if (!Has(name)) {
            if (!addMissing.add) return;
            VariableSave& added = saves.emplace_back(std::string(name));
            added.save = addMissing.save;
        }
        GetVariable(name)->SetValue(std::move(value));
    }

    // Null is an absent map: nothing happens.
    void LoadDictionary(const OrderedMap<std::string, T>* values, AddMissingVariables addMissing) {
        if (!values) return;
        for (const auto& [name, value] : *values) SetValue(name, value, addMissing);
    }

    // The variables flagged for saving, in declaration order, with their current values.
    OrderedMap<std::string, T> GetSaveDictionary() {
        OrderedMap<std::string, T> out;
        for (std::size_t i = 0; i < saves.size(); ++i) {
            if (!saves[i].save) continue;
            // GetVariable may not invalidate saves[i]: it only fills runtimeVariable.
            const std::string name = saves[i].name;
            out.Set(name, GetVariable(name)->Value());
        }
        return out;
    }

    // Adds without calling. Registering an undeclared name is a programming error.
    void RegisterOnChange(engine::Handler<> handler, std::string_view name) {
        Variable* variable = GetVariable(name);
        assert(variable && "VariableList::RegisterOnChange: the name is not declared");
        if (variable) variable->onChange += std::move(handler);
    }

private:
    // Value equality that treats two NaNs as equal and absent texts as equal to each other only.
    static bool SameValue(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }
};

}  // namespace Tavo::Variables

namespace engine {

// {"saves": [{"name": text, "save": flag, "data": value}, ...]}: the declarations in template order. `data`
// is a plain value of the list's type, kept in the declaration's byte form; without it (or null) there is
// no default. A clone gets fresh declarations, without the template's live variables.
template <class L>
requires std::derived_from<L, Tavo::Variables::VariableList<typename L::ValueType>>
struct FieldKind<L> {
    using Value = typename L::ValueType;
    static void Read(const JsonValue& value, L& out, FieldReadContext& context) {
        if (!value.IsObject()) context.FailType(value, "an object of saves");
        value.ForEachMember([&](const std::string& name, JsonValue member) {
            auto scope = context.Enter(name);
            if (name != "saves") context.Fail("unknown member; expected an object of saves");
            if (!member.IsArray()) context.FailType(member, "a list of declarations");
            out.saves.clear();
            for (std::size_t i = 0; i < member.size(); ++i) {
                auto index = context.Enter(i);
                ReadDeclaration(member[i], out, context);
            }
        });
    }
    static void Copy(const L& from, L& to, CloneContext&) {
        to.saves.clear();
        for (const Tavo::Variables::VariableSave& save : from.saves) to.saves.emplace_back(save);
    }

private:
    static void ReadDeclaration(const JsonValue& value, L& out, FieldReadContext& context) {
        if (!value.IsObject()) context.FailType(value, "a declaration of name, save and data");
        const std::optional<JsonValue> name = value.Member("name");
        if (!name) context.Fail("a declaration needs a name");
        std::string variableName;
        {
            auto scope = context.Enter("name");
            FieldKind<std::string>::Read(*name, variableName, context);
        }
        Tavo::Variables::VariableSave& save = out.saves.emplace_back(std::move(variableName));
        value.ForEachMember([&](const std::string& member, JsonValue field) {
            auto scope = context.Enter(member);
            if (member == "name") return;
            if (member == "save") {
                FieldKind<bool>::Read(field, save.save, context);
            } else if (member == "data") {
                if (field.IsNull()) return;
                Value initial{};
                FieldKind<Value>::Read(field, initial, context);
                save.data = Tavo::Variables::VariableSave::Encode(initial);
            } else {
                context.Fail("unknown member; expected name, save and data");
            }
        });
    }
};

}  // namespace engine
