#pragma once

namespace Tavo {

// Registers the template fields of the part model (parts, their modules, shapes and appearance) with the
// field registry, after the interface types the parts' menus are built of. Call once at start-up, before
// any part template is read; later calls do nothing.
class PartFields {
public:
    static void Register();
};

}  // namespace Tavo
