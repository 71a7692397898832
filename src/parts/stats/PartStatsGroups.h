#pragma once
#include "src/foundation/util/OrderedMap.h"
#include "src/parts/Part.h"

#include <string>
#include <vector>

namespace Tavo {

class StatsMenu;
struct PartDrawSettings;

// The grouped statistics rows of one module type: one row set per module of the shown part, editing the
// matching module (same index, same key) of every part shown with it.
class PartStatsGroups {
public:
    // `filter` picks the modules that get rows; `key` says which modules of other parts match. T draws a
    // group with `Draw(const std::vector<T*>& group, StatsMenu&, const PartDrawSettings&)`, called on the
    // group's first module.
    template <class T, class Filter, class Key>
    static void Draw(Part& part, const std::vector<Part*>& allParts, StatsMenu& menu,
                     const PartDrawSettings& settings, Filter&& filter, Key&& key) {
        std::vector<T*> own = Filtered<T>(part, filter);
        if (own.empty()) return;
        OrderedMap<std::string, std::vector<T*>> groups;
        for (std::size_t i = 0; i < own.size(); ++i) groups.Set(std::to_string(i) + key(*own[i]), {});
        for (Part* other : allParts) {
            const std::vector<T*> modules = Filtered<T>(*other, filter);
            for (std::size_t i = 0; i < modules.size(); ++i)
                if (std::vector<T*>* group = groups.Find(std::to_string(i) + key(*modules[i])))
                    group->push_back(modules[i]);
        }
        for (const auto& [groupKey, group] : groups)
            // A group no part filled (the shown part missing from allParts) has no module to draw it.
            if (!group.empty()) group.front()->Draw(group, menu, settings);
    }

private:
    template <class T, class Filter>
    static std::vector<T*> Filtered(Part& part, Filter& filter) {
        std::vector<T*> out;
        for (T* module : part.GetModules<T>())
            if (filter(*module)) out.push_back(module);
        return out;
    }
};

}  // namespace Tavo
