#include "src/world/scene/PlayerController.h"

#include "src/foundation/logging/MsgLogger.h"
#include "src/translations/TranslationState.h"

namespace Tavo::World {

void PlayerController::OnCreate() {
    main = this;
}

bool PlayerController::HasControl(MsgLogger& logger) const {
    if (!hasControl.Value()) logger.Log(TranslationState::current().No_Control_Msg().ToText());
    return hasControl.Value();
}

void PlayerController::SmoothChangePlayer(Player* next, float time) {
    lastSwitchTime = time;
    player.SetValue(next);
}

}  // namespace Tavo::World
