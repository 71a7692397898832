#pragma once
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tavo {

// Module lists and counts of a part or a part holder, kept per module type under the type's entry in the
// type registry: one entry per type for the whole program, so its address is the type's number and a
// lookup hashes a pointer, not a name. Lists are filled once by the owner's search and stay valid until
// Clear.
class ModuleCache {
public:
    template <class T, class Search>
    const std::vector<T*>& Modules(Search&& search) {
        std::shared_ptr<void>& slot = lists_[&engine::TypeRegistry::Of<T>()];
        if (!slot) {
            auto list = std::make_shared<std::vector<T*>>();
            search(*list);
            slot = std::move(list);
        }
        return *static_cast<const std::vector<T*>*>(slot.get());
    }

    template <class T, class Count>
    std::int32_t ModuleCount(Count&& count) {
        const auto [it, added] = counts_.try_emplace(&engine::TypeRegistry::Of<T>(), 0);
        if (added) it->second = count();
        return it->second;
    }

    void Clear() {
        lists_.clear();
        counts_.clear();
    }

private:
    using TypeKey = const engine::TypeInfo*;  // lives as long as the program
    std::unordered_map<TypeKey, std::shared_ptr<void>> lists_;
    std::unordered_map<TypeKey, std::int32_t> counts_;
};

}  // namespace Tavo
