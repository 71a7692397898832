#pragma once

namespace Tavo {

// Registers the template fields of the world (cameras, the world view and the flight scene's menus) with
// the field registry, after the part model's. Call once at start-up, before any world template is read;
// later calls do nothing.
class WorldFields {
public:
    static void Register();
};

}  // namespace Tavo
