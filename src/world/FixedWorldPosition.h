#pragma once
#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"

#include <cstddef>

namespace Tavo {

// Keeps its object at one global position while the scene origin moves. All of them move in one loop per
// origin shift rather than one handler call each.
class FixedWorldPosition : public engine::Behaviour {
public:
    // Puts every started fixed object at its global position seen from the origin `offset` (global).
    static void PlaceAll(Double2 offset);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    static void OnOriginShift();

    Double2 position;                 // global
    std::size_t index_ = kNotListed;  // in the list of started ones
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
};

}  // namespace Tavo
