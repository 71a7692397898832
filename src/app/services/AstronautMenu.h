#pragma once
#include <functional>

namespace Tavo {

class Seat;

// The astronaut list screen, reached from a free build seat to pick its astronaut.
class AstronautMenu {
public:
    // Opens the list to fill `seat`; `onClose` runs when the screen closes. Nothing opens until the
    // screen exists.
    static inline std::function<void(Seat& seat, std::function<void()> onClose)> OpenMenu =
        [](Seat&, std::function<void()>) {};
};

}  // namespace Tavo
