/*
 * Keeps one TypeInfo per type, found by type or by simple name, in a process-wide table behind a
 * mutex. Register adds an entry or completes an existing one; looking up an unknown type registers
 * it without a factory, while looking up an unknown name gives null. Entries are never removed, so
 * returned references stay valid.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::deque<TypeInfo> infos;  // deque: stable addresses
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::string, TypeInfo*> byName;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails. The demangled text is allocated with
    // malloc, hence the free.
    std::string result = status == 0 && text ? text : mangled;
    std::free(text);
    return result;
}

}  // namespace

std::string TypeRegistry::SimpleName(std::type_index type) {
    std::string full = Demangle(type.name());
    // Strip the namespace and outer-class prefix, ignoring "::" inside template arguments.
    int depth = 0;
    // In "ns::Obs<a::B>" start moves to 4 after "ns::"; the inner "::" is at depth 1 and is
    // skipped, giving "Obs<a::B>".
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

const TypeInfo& TypeRegistry::Register(std::type_index type,
                                       std::function<std::unique_ptr<Component>()> factory) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.byType.find(type); it != r.byType.end()) {
        // Fills in the factory for a type that was first registered by Find, which has none to
        // give.
        if (!it->second->factory) it->second->factory = std::move(factory);
        return *it->second;
    }
    std::string name = SimpleName(type);
    if (r.byName.count(name)) {
        std::fprintf(stderr, "TypeRegistry: two types share the simple name '%s' (%s)\n", name.c_str(),
                     Demangle(type.name()).c_str());
        std::abort();
    }
    TypeInfo& info = r.infos.emplace_back(TypeInfo{name, type, std::move(factory), 0});
    r.byType.emplace(type, &info);
    r.byName.emplace(name, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Find(std::type_index type) {
    {
        // The lock must end with this block: Register takes the same mutex, which is not
        // recursive. Register looks the type up again, so one added in between is not duplicated.
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;
    }
    return Register(type, {});
}

void TypeRegistry::SetExecutionOrder(std::type_index type, int order) {
    TypeInfo& info = const_cast<TypeInfo&>(Find(type));
    info.executionOrder = order;
}

}  // namespace engine
