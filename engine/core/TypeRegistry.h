#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

// What the engine knows about one component type: a unique simple name (caches and template files key
// on it), how to make one, and where its per-frame callbacks run relative to other types.
struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> factory;  // empty for types that cannot be default-made
    int executionOrder = 0;                               // lower runs first in every per-frame phase
};

// Registry of component and interface types by simple name (the class name without namespaces).
// Types register on first use; two types with the same simple name are a programming error.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Of() {
        static const TypeInfo& info = Register(typeid(T), MakeFactory<T>());
        return info;
    }
    template <class T>
    static std::string_view NameOf() {
        return Of<T>().name;
    }
    // Runs `T`'s per-frame callbacks before those of types with a higher order (input before screens).
    template <class T>
    static void SetExecutionOrder(int order) {
        SetExecutionOrder(typeid(T), order);
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo& Find(std::type_index type);  // registers the type when unknown
    static void SetExecutionOrder(std::type_index type, int order);

    // "ns::Outer<int>::Inner" -> "Inner"; template arguments are kept ("Obs<float>").
    static std::string SimpleName(std::type_index type);

private:
    static const TypeInfo& Register(std::type_index type,
                                    std::function<std::unique_ptr<Component>()> factory);

    template <class T>
    static std::function<std::unique_ptr<Component>()> MakeFactory() {
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                      !std::is_abstract_v<T>) {
            return [] { return std::unique_ptr<Component>(new T()); };
        } else {
            return {};
        }
    }
};

}  // namespace engine
