#pragma once
#include "src/app/services/GameManager.h"
#include "src/input/GameInputScreen.h"

#include "engine/core/Ref.h"

#include <functional>
#include <utility>

namespace Tavo::testing {

// Stands for the flight scene's manager and binds its keys into one game input screen, as the scene's
// own input would.
class KeyedFlightManager : public GameManager {
public:
    engine::Ref<GameInputScreen> input;
    void ExitToMainMenu() override {}

protected:
    void AddOnKeyDown_Inputs(InputKey* key, std::function<void()> action) override {
        if (input) input->keysNode.AddOnKeyDown(key, std::move(action));
    }
    void AddOnKey_Inputs(InputKey* key, std::function<void()> action) override {
        if (input) input->keysNode.AddOnKey(key, std::move(action));
    }
    void AddAxis_Inputs(std::pair<InputKey*, InputKey*> keys, Variables::Float_Local& axis) override {
        if (input) input->keysNode.AddAxis(keys, axis);
    }
};

}  // namespace Tavo::testing
