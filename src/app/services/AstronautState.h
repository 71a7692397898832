#pragma once

namespace Tavo {

// Where a roster astronaut is; saved and compared as its number.
enum class AstronautState : int {
    Available = 0,
    CrewBuild = 1,
    EVA = 2,
    CrewWorld = 3,
    Deceased = 4,
};

}  // namespace Tavo
