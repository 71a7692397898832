#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class Button;

// The build scene's new, save and load buttons.
class BuildFileButtons : public engine::Behaviour {
public:
    engine::Ref<Button> newButton;
    engine::Ref<Button> saveButton;
    engine::Ref<Button> loadButton;

    // Asks whether to clear the build area; confirming clears it as one undo step.
    void New();
    void Save();
    void Load();

protected:
    void OnStart() override;
};

}  // namespace Tavo
