#pragma once

namespace Tavo {

// Registers the template fields of the build scene (its area, camera, orientation, overlay drawer and
// manager) with the field registry, after the world's. Call once at start-up, before any build template
// is read; later calls do nothing.
class BuildFields {
public:
    static void Register();
};

}  // namespace Tavo
