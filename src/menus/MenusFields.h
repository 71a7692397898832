#pragma once

namespace Tavo {

// Registers the template fields of the home screens (worlds, world creation, the astronaut menu, the home
// menu) with the field registry, after the career's. Call once at start-up, before any template is read;
// later calls do nothing.
class MenusFields {
public:
    static void Register();
};

}  // namespace Tavo
