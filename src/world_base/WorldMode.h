#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// How a world is played, and whether the player may keep quicksaves there.
struct WorldMode {
    enum class Mode : int { Sandbox = 0, Career = 1, Challenge = 2 };

    Mode mode = Mode::Sandbox;
    bool allowQuicksaves = true;

    bool AllowsCheats() const { return mode == Mode::Sandbox; }
    // The translated name of the mode; "" for a value outside the three.
    std::string GetModeName() const;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("mode", &WorldMode::mode),
                          JsonField("allowQuicksaves", &WorldMode::allowQuicksaves)};
    }
};

}  // namespace Tavo
