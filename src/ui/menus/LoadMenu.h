#pragma once
#include "src/input/CloseMode.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>

namespace Tavo {

class I_LoadMenuImplementation;

// The shared save list, reached through Menu::load. For now the implementation the opening scene
// installs and the two ways in; the list screen itself comes with the home screens.
class LoadMenu : public engine::Behaviour {
public:
    // The list shown; set by the scene that opens it, kept until another is installed.
    std::shared_ptr<I_LoadMenuImplementation> implementation;

    // Opens the list of `implementation`.
    std::function<void()> Open = [] {};
    // Asks for a name and saves under it; cancelling closes by `cancelMode`.
    std::function<void(CloseMode cancelMode)> OpenSaveMenu = [](CloseMode) {};
};

}  // namespace Tavo
