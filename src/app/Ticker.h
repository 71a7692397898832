#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Tavo {

// Two repeating events from unscaled time, so they keep coming while the game is paused or time-warped:
// one whenever the clock passes a multiple of 0.1 s, one whenever it passes a multiple of 10 s. Each fires
// at most once per frame, however long the frame; the 100 ms event goes first. It remembers how many
// periods it had counted at the last frame: recomputing the previous time as now minus the frame's
// duration rounds differently from the last frame's own clock, and a boundary could fall between the two.
class Ticker : public engine::Behaviour {
public:
    static inline engine::Ref<Ticker> main;

    engine::HandlerList<> on_100Ms;
    engine::HandlerList<> on_10000Ms;

protected:
    void OnCreate() override;
    void OnFrameEnd() override;

private:
    bool counting_ = false;
    float last_ = 0;
    std::int64_t hundreds_ = 0;  // whole 0.1 s periods at the last frame
    std::int64_t tens_ = 0;      // whole 10 s periods at the last frame
};

}  // namespace Tavo
