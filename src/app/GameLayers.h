#pragma once

namespace Tavo {

// The game's composition root above the shell: registers the template fields of every layer, adds the
// run-wide managers of the layers above the shell (the saving cache, the cheats screen and the astronaut list
// among them) to the base scene and the home stand-in to the home scene. Called once, before start-up.
class GameLayers {
public:
    // The home scene's template until the home menu exists: screen stack, language start, settings button.
    static constexpr const char* kHomeStandIn = "Home Stand-in";
    static constexpr const char* kCheatsMenu = "Cheats Menu";
    static constexpr const char* kAstronautMenu = "Astronaut Menu";

    static void Register();
    // The template fields of every layer (also for checks that read the game's files); later calls do
    // nothing.
    static void RegisterFields();
};

}  // namespace Tavo
