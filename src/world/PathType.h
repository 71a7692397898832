#pragma once

namespace Tavo {

// How one section of a trajectory ends. The numbers are stored and compared as they are.
enum class PathType : int {
    Eternal = 0,    // never ends by itself: a closed orbit inside the sphere of influence, or a body at rest
    Escape = 1,     // ends on leaving the planet's sphere of influence; the next planet is the parent
    Encounter = 2,  // ends on entering a satellite's sphere of influence; the next planet is that satellite
};

}  // namespace Tavo
