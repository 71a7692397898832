#pragma once

namespace Tavo {

// Registers the template fields of the interface components (screens and pointer input, the layout
// engine, widgets and the shared menus) with the field registry, after the foundation's part variables,
// the engine's interface types and the translation types they sit beside. Call once at start-up, before
// any template naming them is read; later calls do nothing.
class InterfaceFields {
public:
    static void Register();
};

}  // namespace Tavo
