#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace Tavo {

// Where an entry stands in a language file: its key (the table property's name) and its section.
struct FieldReference {
    FieldReference() = default;
    FieldReference(std::string name, std::string group) : name(std::move(name)), group(std::move(group)) {}

    std::string name;
    std::string group;

    // "group/name", or the name alone without a group.
    std::string MenuName() const { return group.empty() ? name : group + "/" + name; }

    friend bool operator==(const FieldReference&, const FieldReference&) = default;
};

}  // namespace Tavo

template <>
struct std::hash<Tavo::FieldReference> {
    std::size_t operator()(const Tavo::FieldReference& reference) const noexcept {
        const std::size_t a = std::hash<std::string>{}(reference.name);
        const std::size_t b = std::hash<std::string>{}(reference.group);
        return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    }
};
