#pragma once
#include <functional>

namespace Tavo {

class Seat;

// The astronaut list screen: the world's roster, hiring and discharging, and, opened for a free build
// seat, picking that seat's astronaut.
class AstronautMenu {
public:
    // Opens the list; with a seat, to fill it, running `onPicked` after a pick. No seat opens the plain
    // roster. Nothing opens until the screen exists.
    static inline std::function<void(Seat* seat, std::function<void()> onPicked)> OpenMenu =
        [](Seat*, std::function<void()>) {};
};

}  // namespace Tavo
