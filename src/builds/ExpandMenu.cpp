/*
 * Drives the expanded flag, setting the neighbours' flags directly rather than through their
 * methods.
 */
#include "src/builds/ExpandMenu.h"

namespace Tavo {

void ExpandMenu::Open() {
    expanded.SetValue(true);
    // The self check lets a menu listed in its own group stay open.
    for (const engine::Ref<ExpandMenu>& other : toClose)
        if (ExpandMenu* menu = other.Get(); menu && menu != this) menu->expanded.SetValue(false);
}

void ExpandMenu::Close() {
    expanded.SetValue(false);
}

void ExpandMenu::ToggleExpanded() {
    if (expanded.Value())
        Close();
    else
        Open();
}

void ExpandMenu::OnDisable() {
    Close();
}

}  // namespace Tavo
