#pragma once
#include "src/world/scene/CheatSettings.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class TextLabel;
}

namespace Tavo::World {

// Lists the active flight cheats on the HUD, one name a line, in the cheats menu's order; the two build
// switches are left out.
class CheatsIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> text;  // template field; the label on this object when unset

    static std::string GetText(const CheatSettings& cheats);
    void Refresh();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace Tavo::World
