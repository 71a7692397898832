#pragma once

namespace Tavo {

// Registers the template fields of the custom asset packs and the mods window with the field registry, after
// the home screens'. Call once at start-up, before any template is read; later calls do nothing.
class ModsFields {
public:
    static void Register();
};

}  // namespace Tavo
