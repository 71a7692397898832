#pragma once
#include "src/input/CloseMode.h"
#include "src/input/Screen.h"

namespace Tavo {

// A menu: pauses the game unless told otherwise, runs the global key actions and closes on Escape by its
// close mode.
class MenuScreen : public Screen {
public:
    bool pauseWhileOpen = true;

    void ProcessInput() override;
    // The Escape rule of the close mode alone: what still runs while a text field has the keyboard.
    void ProcessEscape();
    bool PauseWhileOpen() const override { return pauseWhileOpen; }
    virtual CloseMode GetCloseMode() const = 0;
    // Open and Close do nothing when already open, respectively not current.
    virtual void Close();
    virtual void Open();
    void CloseStack();

    bool IsCurrent() const;
};

}  // namespace Tavo
