#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, in drawing order: a renderer on a later layer draws over every renderer
// on an earlier one, whatever their order in layer. "Default" always exists.
class SortingLayers {
public:
    // Replaces the order, listed bottom (drawn first) to top; "Default" is kept at the bottom unless
    // the list places it. Names stay known with their ids, so renderers keep their layer.
    static void SetOrder(const std::vector<std::string>& bottomToTop);
    // A stable id for the name; an unknown name is added on top.
    static int IdOf(std::string_view name);
    // The id of a layer already known, without adding one.
    static std::optional<int> Find(std::string_view name);
    // The drawing position of a layer id: higher draws later. Unknown ids sort as "Default".
    static int ValueOf(int id);
    static const std::string& NameOf(int id);
    static std::vector<std::string> names();  // bottom to top
    // Back to "Default" alone.
    static void Reset();
};

}  // namespace engine
