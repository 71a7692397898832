#pragma once

namespace Tavo {

// The game's composition root above the shell: registers the template fields of every layer and adds
// the run-wide managers of the layers above the shell to the base scene. Called once, before start-up.
class GameLayers {
public:
    static void Register();
    // The template fields of every layer (also for checks that read the game's files); later calls do
    // nothing.
    static void RegisterFields();
};

}  // namespace Tavo
