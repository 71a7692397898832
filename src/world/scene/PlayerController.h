#pragma once
#include "src/world/Player_Local.h"

#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Vector2_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "src/foundation/util/Double2.h"

#include <functional>

namespace Tavo {
class MsgLogger;
}

namespace Tavo::World {

// Who the person playing controls, and the camera's offset from it.
class PlayerController : public engine::Behaviour {
public:
    static inline engine::Ref<PlayerController> main;

    Player_Local player;
    // The current player exists and has control.
    Variables::Bool_Local hasControl;
    Variables::Vector2_Local cameraOffset;
    // How far the camera stands from the player; clicks on parts reach further when it is far out.
    Variables::Float_Local cameraDistance{35.0f};
    float switchOffsetSmoothTime = 0.25f;  // s

    // Moves the camera offset to `offset` over `time` seconds.
    std::function<void(engine::Vector2 offset, float time)> SetOffset = [](engine::Vector2, float) {};
    std::function<void(float strength, float duration, float range, Double2 worldPosition)>
        CreateShakeEffect = [](float, float, float, Double2) {};

    // `hasControl`; when false, "No control" goes to the logger first.
    bool HasControl(MsgLogger& logger) const;

    // Hands control to `next`; `time` is how long the camera takes to get there.
    void SmoothChangePlayer(Player* next, float time);

    float lastSwitchTime = 0.0f;  // s, of the last smooth change

protected:
    void OnCreate() override;
};

}  // namespace Tavo::World
