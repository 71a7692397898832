#pragma once

namespace Tavo {

// Registers the template fields of the notifications and the development news with the field registry, after
// the home screens'. Call once at start-up, before any template is read; later calls do nothing.
class NotificationsFields {
public:
    static void Register();
};

}  // namespace Tavo
