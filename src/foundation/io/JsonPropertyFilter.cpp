/*
 * Decides whether a member is left out of saved files by asking a fixed list of rules, one for
 * each of three value types. The list is built on first use and not changed afterwards.
 */
#include "src/foundation/io/JsonPropertyFilter.h"
#include "src/foundation/io/TypedJsonMemberRule.h"

#include "src/foundation/util/Double3.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace Tavo {

namespace {

const std::vector<std::unique_ptr<JsonMemberRule>>& Rules() {
    // Initialisation of a local static runs once even with several threads. The list is never
    // deleted, so it stays usable while other statics are destroyed at exit.
    static const auto* rules = [] {
        auto* list = new std::vector<std::unique_ptr<JsonMemberRule>>;
        list->push_back(
            std::make_unique<TypedJsonMemberRule<engine::Vector2>>(std::vector<std::string>{"x", "y"}));
        list->push_back(std::make_unique<TypedJsonMemberRule<engine::Color>>(
            std::vector<std::string>{"r", "g", "b", "a"}));
        list->push_back(
            std::make_unique<TypedJsonMemberRule<Double3>>(std::vector<std::string>{"x", "y", "z"}));
        return list;
    }();
    return *rules;
}

}  // namespace

bool JsonPropertyFilter::IsExcluded(const JsonMemberInfo& member) {
    // The first rule that excludes the member settles it; their order doesn't affect the answer.
    for (const auto& rule : Rules())
        if (rule->IsExcluded(member)) return true;
    return false;
}

}  // namespace Tavo
