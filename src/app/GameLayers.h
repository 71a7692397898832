#pragma once

namespace Tavo {

// The game's composition root above the shell: registers the template fields of every layer, adds the
// run-wide managers of the layers above the shell (the saving cache, the cheats screen and the astronaut list
// among them) to the base scene and the title screen to the home scene. Called once, before start-up.
class GameLayers {
public:
    // The home scene's title screen: its screen stack with the home menu at the bottom, sky and buttons.
    static constexpr const char* kHomeScene = "Home Scene";
    static constexpr const char* kCheatsMenu = "Cheats Menu";
    static constexpr const char* kAstronautMenu = "Astronaut Menu";
    static constexpr const char* kAnnouncementMenus = "Announcement Menus";
    static constexpr const char* kModsMenu = "Mods Menu";
    static constexpr const char* kModRow = "Mod Row";

    static void Register();
    // The template fields of every layer (also for checks that read the game's files); later calls do
    // nothing.
    static void RegisterFields();
};

}  // namespace Tavo
