#pragma once

namespace Tavo {

// Looking a key up without failing.
class DictionaryExtensions {
public:
    // The value under `key`, or the empty value of the mapped type (null, 0) when it is missing.
    template <class Map, class Key>
    static typename Map::mapped_type GetOrDefault(const Map& map, const Key& key) {
        const auto found = map.find(key);
        return found == map.end() ? typename Map::mapped_type{} : found->second;
    }
};

}  // namespace Tavo
