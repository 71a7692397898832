#pragma once

namespace Tavo {

// Registers the template fields of the sharing client, the sharing menu and app links with the field
// registry, after the home screens'. Call once at start-up, before any template is read; later calls do
// nothing.
class SharingFields {
public:
    static void Register();
};

}  // namespace Tavo
