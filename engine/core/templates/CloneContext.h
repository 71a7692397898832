#pragma once
#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {

// Pairs every object and component of a tree being cloned with its copy, so that field copiers can point
// references inside the tree at the copy. Anything outside the tree (other objects, template assets)
// maps to itself.
class CloneContext {
public:
    void Map(const Object* original, Object* copy) { copies_[original] = copy; }

    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = copies_.find(static_cast<const Object*>(original));
        return it == copies_.end() ? original : dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
