#pragma once
#include <functional>
#include <vector>

namespace Tavo {

class Part;

// An edit made in the statistics menu: in the build scene it goes through the undo history (a new
// "Stat change" step when `newStep`), elsewhere it simply runs.
namespace StatChange {

void Record(const std::vector<Part*>& parts, const std::function<void()>& change, bool newStep);

// The parts of the modules, for Record.
template <class T>
std::vector<Part*> PartsOf(const std::vector<T*>& modules) {
    std::vector<Part*> parts;
    parts.reserve(modules.size());
    for (const T* module : modules)
        if (Part* part = module->template GetComponentInParent<Part>(true)) parts.push_back(part);
    return parts;
}

}  // namespace StatChange

}  // namespace Tavo
