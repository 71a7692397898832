#pragma once

namespace Tavo {

// Registers the template fields of the career (its manager, the tech tree and their assets) with the field
// registry, after the build scene's. Call once at start-up, before any template is read; later calls do
// nothing.
class CareerFields {
public:
    static void Register();
};

}  // namespace Tavo
