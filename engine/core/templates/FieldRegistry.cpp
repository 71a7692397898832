#include "engine/core/templates/FieldRegistry.h"

#include "engine/core/templates/CloneContext.h"
#include "engine/core/templates/FieldReadContext.h"
#include "engine/core/templates/JsonValue.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct BaseLink {
    std::type_index type;
    void* (*toBase)(void*);
    const void* (*toBaseConst)(const void*);
};

struct TypeEntry {
    explicit TypeEntry(std::type_index t) : type(t) {}
    std::type_index type;
    void* (*fromComponent)(Component&) = nullptr;     // components only
    std::shared_ptr<void> (*makeRecord)() = nullptr;  // default-constructible records only
    std::vector<FieldInfo> fields;
    std::deque<MethodInfo> methods;  // deque: listeners keep pointers to these
    std::vector<BaseLink> bases;
};

struct Registry {
    std::unordered_map<std::type_index, TypeEntry> types;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, std::int64_t>>> enums;
};

Registry& registry() {
    static Registry r;
    return r;
}

const TypeEntry* Find(std::type_index type) {
    auto& types = registry().types;
    auto it = types.find(type);
    return it == types.end() ? nullptr : &it->second;
}

TypeEntry& Get(std::type_index type) {
    auto it = registry().types.find(type);
    assert(it != registry().types.end() && "FieldRegistry: register the type before its fields");
    return it->second;
}

[[noreturn]] void Abort(const std::string& message) {
    std::fprintf(stderr, "FieldRegistry: %s\n", message.c_str());
    std::abort();
}

std::string NameOf(std::type_index type) {
    return TypeRegistry::Find(type).name;
}

// The field of that name on the entry or its bases, with `object` moved to the type that declared it.
const FieldInfo* FindField(const TypeEntry& entry, std::string_view name, void*& object) {
    for (const FieldInfo& field : entry.fields)
        if (field.name == name) return &field;
    for (const BaseLink& base : entry.bases) {
        const TypeEntry* baseEntry = Find(base.type);
        if (!baseEntry) continue;
        void* baseObject = base.toBase(object);
        if (const FieldInfo* field = FindField(*baseEntry, name, baseObject)) {
            object = baseObject;
            return field;
        }
    }
    return nullptr;
}

void CopyAll(const TypeEntry& entry, const void* from, void* to, CloneContext& context) {
    for (const FieldInfo& field : entry.fields) field.copy(from, to, context);
    for (const BaseLink& base : entry.bases)
        if (const TypeEntry* baseEntry = Find(base.type))
            CopyAll(*baseEntry, base.toBaseConst(from), base.toBase(to), context);
}

void ReadAll(const TypeEntry* entry, std::type_index type, void* object, const JsonValue& fields,
             FieldReadContext& context) {
    if (!fields.IsObject()) context.FailType(fields, "an object of field values");
    fields.ForEachMember([&](const std::string& name, JsonValue value) {
        auto scope = context.Enter(name);
        void* owner = object;
        const FieldInfo* field = entry ? FindField(*entry, name, owner) : nullptr;
        if (!field) context.Fail(NameOf(type) + " has no field of this name");
        field->read(owner, value, context);
    });
}

}  // namespace

void FieldRegistry::AddType(std::type_index type, void* (*fromComponent)(Component&),
                            std::shared_ptr<void> (*makeRecord)()) {
    auto& types = registry().types;
    if (types.count(type)) return;
    TypeEntry entry(type);
    entry.fromComponent = fromComponent;
    entry.makeRecord = makeRecord;
    types.emplace(type, std::move(entry));
}

void FieldRegistry::AddField(std::type_index type, FieldInfo field) {
    TypeEntry& entry = Get(type);
    for (const FieldInfo& existing : entry.fields)
        if (existing.name == field.name)
            Abort(NameOf(type) + " registers the field '" + field.name + "' twice");
    entry.fields.push_back(std::move(field));
}

void FieldRegistry::AddMethod(std::type_index type, MethodInfo method) {
    TypeEntry& entry = Get(type);
    for (const MethodInfo& existing : entry.methods)
        if (existing.name == method.name)
            Abort(NameOf(type) + " registers the method '" + method.name +
                  "' twice (overloads are not supported)");
    entry.methods.push_back(std::move(method));
}

void FieldRegistry::AddBase(std::type_index type, std::type_index base, void* (*toBase)(void*),
                            const void* (*toBaseConst)(const void*)) {
    TypeEntry& entry = Get(type);
    for (const BaseLink& existing : entry.bases)
        if (existing.type == base) return;
    entry.bases.push_back({base, toBase, toBaseConst});
}

void FieldRegistry::AddEnumName(std::type_index type, std::string_view name, std::int64_t value) {
    auto& names = registry().enums[type];
    for (const auto& existing : names)
        if (existing.first == name)
            Abort(NameOf(type) + " registers the name '" + std::string(name) + "' twice");
    names.emplace_back(name, value);
}

bool FieldRegistry::IsRegistered(std::type_index type) {
    return Find(type) != nullptr;
}

bool FieldRegistry::IsA(std::type_index actual, std::type_index wanted) {
    if (actual == wanted) return true;
    const TypeEntry* entry = Find(actual);
    if (!entry) return false;
    for (const BaseLink& base : entry->bases)
        if (IsA(base.type, wanted)) return true;
    return false;
}

const MethodInfo* FieldRegistry::FindMethod(std::type_index type, std::string_view name) {
    const TypeEntry* entry = Find(type);
    if (!entry) return nullptr;
    for (const MethodInfo& method : entry->methods)
        if (method.name == name) return &method;
    for (const BaseLink& base : entry->bases)
        if (const MethodInfo* method = FindMethod(base.type, name)) return method;
    return nullptr;
}

void FieldRegistry::ReadComponentFields(Component& component, const JsonValue& fields,
                                        FieldReadContext& context) {
    const std::type_index type = typeid(component);
    const TypeEntry* entry = Find(type);
    void* object = entry && entry->fromComponent ? entry->fromComponent(component) : nullptr;
    ReadAll(object ? entry : nullptr, type, object, fields, context);
}

void FieldRegistry::CopyComponentFields(const Component& from, Component& to, CloneContext& context) {
    assert(typeid(from) == typeid(to) && "FieldRegistry: copying fields between different types");
    const TypeEntry* entry = Find(typeid(from));
    if (!entry || !entry->fromComponent) return;
    CopyAll(*entry, entry->fromComponent(const_cast<Component&>(from)), entry->fromComponent(to), context);
}

std::shared_ptr<void> FieldRegistry::MakeRecord(std::type_index type) {
    const TypeEntry* entry = Find(type);
    return entry && entry->makeRecord ? entry->makeRecord() : nullptr;
}

void FieldRegistry::ReadRecord(std::type_index type, void* record, const JsonValue& value,
                               FieldReadContext& context) {
    const TypeEntry* entry = Find(type);
    if (!entry) context.Fail("the type " + NameOf(type) + " has no registered fields");
    ReadAll(entry, type, record, value, context);
}

void FieldRegistry::CopyRecord(std::type_index type, const void* from, void* to, CloneContext& context) {
    // Registration is checked when a file is read; a record never read from a file may be unregistered
    // and then has nothing to copy.
    if (const TypeEntry* entry = Find(type)) CopyAll(*entry, from, to, context);
}

std::int64_t FieldRegistry::ReadEnum(std::type_index type, const JsonValue& value,
                                     FieldReadContext& context) {
    auto it = registry().enums.find(type);
    if (it == registry().enums.end()) context.Fail("the enum " + NameOf(type) + " has no registered names");
    if (!value.IsString()) context.FailType(value, "the name of a " + NameOf(type));
    std::string known;
    for (const auto& [name, number] : it->second) {
        if (name == value.AsString()) return number;
        known += (known.empty() ? "" : ", ") + name;
    }
    context.Fail("'" + value.AsString() + "' is not a " + NameOf(type) + " (" + known + ")");
}

namespace detail {

void ReadRecord(std::type_index type, void* record, const JsonValue& value, FieldReadContext& context) {
    FieldRegistry::ReadRecord(type, record, value, context);
}

void CopyRecord(std::type_index type, const void* from, void* to, CloneContext& context) {
    FieldRegistry::CopyRecord(type, from, to, context);
}

std::int64_t ReadEnum(std::type_index type, const JsonValue& value, FieldReadContext& context) {
    return FieldRegistry::ReadEnum(type, value, context);
}

}  // namespace detail
}  // namespace engine
