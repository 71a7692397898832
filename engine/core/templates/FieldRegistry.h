#pragma once
#include "engine/core/Component.h"
#include "engine/core/templates/FieldInfo.h"
#include "engine/core/templates/FieldKind.h"
#include "engine/core/templates/MethodInfo.h"
#include "engine/core/TypeRegistry.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

// The fields that template and record files may set, and the methods that template-bound events may
// call, per component or record type. Each type registers once, before any file naming it is read (a
// layer's registration function, called at start-up):
//
//     FieldRegistry::Register<MoveModule>()
//         .Field("animationTime", &MoveModule::animationTime)
//         .Field("animationElements", &MoveModule::animationElements)
//         .Method("Activate", &MoveModule::Activate)
//         .Method("SetTime", &MoveModule::SetTime);
//     FieldRegistry::Register<ButtonPC>().Base<Button>().Field("useLongClick", &ButtonPC::useLongClick);
//     FieldRegistry::Enum<MoveType>({{"RotationZ", MoveType::RotationZ}, {"Scale", MoveType::Scale}});
//
// A field's C++ type picks its FieldKind; clones copy every registered field (of the type and its
// registered bases) and nothing else. Registering is a main-thread, start-up job; lookups are read-only.
class FieldRegistry {
public:
    template <class T>
    class Builder {
    public:
        template <class M, class C>
        requires std::derived_from<T, C> Builder& Field(std::string name, M C::*member) {
            static_assert(!std::is_const_v<M>, "FieldRegistry: a const member cannot be set from a file");
            FieldInfo info;
            info.name = std::move(name);
            info.read = [member](void* owner, const JsonValue& value, FieldReadContext& context) {
                FieldKind<M>::Read(value, static_cast<T*>(owner)->*member, context);
            };
            info.copy = [member](const void* from, void* to, CloneContext& context) {
                FieldKind<M>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member,
                                   context);
            };
            AddField(typeid(T), std::move(info));
            return *this;
        }

        // A field whose value goes through `apply(owner, value, context)` when a file is read, for values
        // that must be resolved then; clones copy the member as it is.
        template <class M, class C, class Apply>
        requires std::derived_from<T, C> Builder& ResolvedField(std::string name, M C::*member, Apply apply) {
            FieldInfo info;
            info.name = std::move(name);
            info.read = [apply](void* owner, const JsonValue& value, FieldReadContext& context) {
                M read{};
                FieldKind<M>::Read(value, read, context);
                apply(*static_cast<T*>(owner), std::move(read), context);
            };
            info.copy = [member](const void* from, void* to, CloneContext& context) {
                FieldKind<M>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member,
                                   context);
            };
            AddField(typeid(T), std::move(info));
            return *this;
        }

        // B's registered fields and methods belong to T too.
        template <class B>
        requires(std::derived_from<T, B> && !std::is_same_v<T, B>) Builder& Base() {
            AddBase(
                typeid(T), typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); },
                [](const void* p) -> const void* { return static_cast<const B*>(static_cast<const T*>(p)); });
            return *this;
        }

        template <class C>
        requires std::derived_from<T, C> Builder& Method(std::string name, void (C::*method)()) {
            MethodInfo info;
            info.name = std::move(name);
            info.call = [method](Component& target) { (Cast(target).*method)(); };
            AddMethod(typeid(T), std::move(info));
            return *this;
        }

        // `P` comes from the event's argument when it matches, or as a fixed argument from the template
        // (an engine-object pointer parameter reads as a Ref, a reference into the template's tree).
        template <class C, class P>
        requires std::derived_from<T, C> Builder& Method(std::string name, void (C::*method)(P)) {
            using Plain = std::remove_cvref_t<P>;
            constexpr bool mutableReference =
                std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
            MethodInfo info;
            info.name = std::move(name);
            info.parameter =
                ArgumentType{typeid(Plain), mutableReference, TypeRegistry::SimpleName(typeid(Plain))};
            info.callWithArgument = [method](Component& target, void* argument) {
                (Cast(target).*method)(*static_cast<std::remove_reference_t<P>*>(argument));
            };
            if constexpr (!mutableReference) {
                using Stored = StoredType<Plain>;
                info.readArgument = [](const JsonValue& value, FieldReadContext& context) {
                    auto argument = std::make_shared<Argument<Stored>>();
                    FieldKind<Stored>::Read(value, argument->value, context);
                    return std::shared_ptr<const MethodArgument>(std::move(argument));
                };
                info.callWithFixedArgument = [method](Component& target, const MethodArgument& argument) {
                    const Stored& stored = static_cast<const Argument<Stored>&>(argument).value;
                    if constexpr (std::is_pointer_v<Plain>)
                        (Cast(target).*method)(stored.Get());
                    else
                        (Cast(target).*method)(stored);
                };
            }
            AddMethod(typeid(T), std::move(info));
            return *this;
        }

    private:
        friend class FieldRegistry;
        Builder() = default;

        static T& Cast(Component& target) {
            static_assert(std::derived_from<T, Component>, "FieldRegistry: only components have methods");
            return dynamic_cast<T&>(target);
        }

        template <class P>
        struct Stored {
            using type = P;
        };
        template <class P>
        requires std::is_pointer_v<P>
        struct Stored<P> {
            using type = Ref<std::remove_cv_t<std::remove_pointer_t<P>>>;
        };
        template <class P>
        using StoredType = typename Stored<P>::type;

        template <class S>
        struct Argument final : MethodArgument {
            S value{};
            std::shared_ptr<const MethodArgument> Clone(CloneContext& context) const override {
                auto copy = std::make_shared<Argument>();
                FieldKind<S>::Copy(value, copy->value, context);
                return copy;
            }
        };
    };

    template <class T>
    static Builder<T> Register() {
        TypeRegistry::Of<T>();  // template files find the type by its simple name
        if constexpr (std::derived_from<T, Component>) {
            AddType(
                typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); }, nullptr);
        } else if constexpr (std::is_default_constructible_v<T>) {
            AddType(typeid(T), nullptr, [] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
        } else {
            AddType(typeid(T), nullptr, nullptr);
        }
        return Builder<T>();
    }

    // The names by which files give the values of an enum.
    template <class E>
    requires std::is_enum_v<E>
    static void Enum(std::initializer_list<std::pair<std::string_view, E>> names) {
        TypeRegistry::Of<E>();
        for (const auto& [name, value] : names)
            AddEnumName(typeid(E), name, static_cast<std::int64_t>(value));
    }

    static bool IsRegistered(std::type_index type);
    // Whether `actual` is `wanted` or has it among its registered bases (at any depth).
    static bool IsA(std::type_index actual, std::type_index wanted);
    // The method of that name on the type or its registered bases, or null.
    static const MethodInfo* FindMethod(std::type_index type, std::string_view name);

    // A JSON object of field values onto a component (of any registered type; unregistered types accept
    // only an empty object). Unknown fields fail.
    static void ReadComponentFields(Component& component, const JsonValue& fields, FieldReadContext& context);
    // Every registered field of `from` into `to`, which has the same type.
    static void CopyComponentFields(const Component& from, Component& to, CloneContext& context);

    // A new, default-made record of a registered record type, or null for other types.
    static std::shared_ptr<void> MakeRecord(std::type_index type);
    static void ReadRecord(std::type_index type, void* record, const JsonValue& value,
                           FieldReadContext& context);
    static void CopyRecord(std::type_index type, const void* from, void* to, CloneContext& context);
    static std::int64_t ReadEnum(std::type_index type, const JsonValue& value, FieldReadContext& context);

private:
    static void AddType(std::type_index type, void* (*fromComponent)(Component&),
                        std::shared_ptr<void> (*makeRecord)());
    static void AddField(std::type_index type, FieldInfo field);
    static void AddMethod(std::type_index type, MethodInfo method);
    static void AddBase(std::type_index type, std::type_index base, void* (*toBase)(void*),
                        const void* (*toBaseConst)(const void*));
    static void AddEnumName(std::type_index type, std::string_view name, std::int64_t value);
};

}  // namespace engine
