#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

namespace Tavo {

// Two repeating events from unscaled time, so they keep coming while the game is paused or time-warped:
// one whenever the clock passes a multiple of 0.1 s, one whenever it passes a multiple of 10 s. Each fires
// at most once per frame, however long the frame; the 100 ms event goes first. Keeps no state: the
// previous time is the current one minus the last frame's duration.
class Ticker : public engine::Behaviour {
public:
    static inline engine::Ref<Ticker> main;

    engine::HandlerList<> on_100Ms;
    engine::HandlerList<> on_10000Ms;

protected:
    void OnCreate() override;
    void OnFrameEnd() override;
};

}  // namespace Tavo
