#pragma once

namespace Tavo {

// Whether a save list shows an import button, and when it is enabled.
enum class ImportMode {
    NotAvailable = 0,    // no import button
    ButtonDisabled = 1,  // shown, never enabled
    ButtonEnabled = 2,   // enabled while a row is selected
};

}  // namespace Tavo
