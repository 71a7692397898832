#pragma once

namespace Tavo {

// The orbit a vehicle is in, as the flight log records it. `None`: landed or no valid orbit.
enum class State_Orbit : int {
    None = 0,
    Sub = 1,  // suborbital
    Low = 2,
    Trans = 3,  // transfer
    High = 4,
    Esc = 5,  // escape
};

}  // namespace Tavo
