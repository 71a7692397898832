#pragma once
#include "src/input/BasicMenu.h"
#include "src/world_base/DifficultyLevel.h"
#include "src/world_base/WorldMode.h"

#include "engine/core/Ref.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Tavo {

class Button;
class ButtonSelectionGroup;
class TextAdapter;
class TextBox;
class ToggleButton;
class WorldsMenu;

// The home screen's new-world dialog: name, solar system, difficulty, mode and the quicksaves switch.
class CreateWorldMenu : public BasicMenu {
public:
    // What the mode and difficulty buttons pick, by index. Career is not offered: see kHiddenCareerName.
    static constexpr std::array<WorldMode::Mode, 2> Modes{WorldMode::Mode::Sandbox,
                                                          WorldMode::Mode::Challenge};
    static constexpr std::array<DifficultyLevel, 3> Difficulties{
        DifficultyLevel::Normal, DifficultyLevel::Hard, DifficultyLevel::Realistic};
    // A world created under this name, in any letter case, is a career world: the career is a preview
    // reached only this way.
    static constexpr std::string_view kHiddenCareerName = "demo voyage";

    // Template fields.
    engine::Ref<WorldsMenu> worldsMenu;
    engine::Ref<Button> createWorldButton;
    engine::Ref<TextBox> worldNameField;
    engine::Ref<engine::SceneObject> solarSystemSelectorHolder;
    engine::Ref<TextAdapter> solarSystemButtonText;
    engine::Ref<ButtonSelectionGroup> difficultyGroup;
    engine::Ref<ButtonSelectionGroup> modeGroup;
    engine::Ref<ToggleButton> quicksavesToggle;
    engine::Ref<engine::SceneObject> togglesHolder;

    std::string solarSystemName;  // empty: the built-in one
    bool allowQuicksaves = true;

    // Resets every choice, then opens the dialog.
    void Open() override;
    // Closes the name field's keyboard, then the dialog.
    void Close() override;
    void OpenSelectSolarSystemMenu();
    void OnModeCycle();
    void OnDifficultyCycle();
    void RefreshCreateButton();
    void SetSolarSystem(const std::string& folderName);
    // The dialog's create button: the world of the dialog's choices, then the list selects it.
    void CreateWorld();

    // Writes a new world's settings file under a usable, unique form of `name` and returns the name
    // used. No difficulty means Normal; no mode a new Sandbox. Empty when the folder or the file can't be
    // written: logged and shown as a toast.
    static std::string CreateWorld(const std::string& name, const std::string& solarSystem,
                                   std::optional<DifficultyLevel> difficulty, std::optional<WorldMode> mode,
                                   bool allowQuicksaves);

    // The custom solar systems the player can choose (not the example the game writes), in the folder's
    // order.
    static std::vector<std::string> CustomSolarSystems();

protected:
    void OnCreate() override;
};

}  // namespace Tavo
