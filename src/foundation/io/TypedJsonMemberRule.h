#pragma once
#include "src/foundation/io/JsonMemberRule.h"

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Tavo {

// Keeps only the listed members of T (exact, case-sensitive names); members of other types are not its
// business.
template <class T>
class TypedJsonMemberRule : public JsonMemberRule {
public:
    explicit TypedJsonMemberRule(std::vector<std::string> allowedNames) : allowed_(std::move(allowedNames)) {}

    bool IsExcluded(const JsonMemberInfo& member) const override {
        if (member.declaringType != std::type_index(typeid(T))) return false;
        for (const std::string& name : allowed_)
            if (name == member.name) return false;
        return true;
    }

private:
    std::vector<std::string> allowed_;
};

}  // namespace Tavo
