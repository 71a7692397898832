#pragma once
#include "src/world_base/WorldReference.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

namespace Tavo {

class Button;
class RadioButton;
class ReorderingModule;
class TextAdapter;
struct WorldSettings;

// One row of the worlds list: the world's name, its mode, difficulty and times, and the row's own buttons
// that show while it is selected.
class WorldElement : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<TextAdapter> worldNameText;
    engine::Ref<TextAdapter> infoText;
    engine::Ref<ReorderingModule> reorderingModule;
    engine::Ref<RadioButton> radioButton;
    engine::Ref<Button> button;
    engine::Ref<engine::SceneObject> buttonHolder;
    engine::Ref<Button> resumeGameButton;
    engine::Ref<Button> renameButton;

    // The world shown; absent until Setup.
    const WorldReference* World() const { return world_.get(); }
    std::string Name() const { return world_ ? world_->worldName : std::string(); }

    void Setup(const WorldReference& world);

    // The info lines of a world with these settings, `nowTicks` being the local time now.
    static std::string InfoText(const WorldSettings& settings, std::int64_t nowTicks);

private:
    std::shared_ptr<const WorldReference> world_;
};

}  // namespace Tavo
