#include "src/notifications/NotificationsFields.h"

#include "src/notifications/NotificationsManager.h"
#include "src/notifications/NotificationsReceiver.h"

#include "src/menus/MenusFields.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// Push set-up and the notification list.
void RegisterReceiver() {
    FieldRegistry::Register<NotificationsReceiver>();
    FieldRegistry::Register<NotificationsManager>();
}

// The announcement popups and the development news.
void RegisterAnnouncements() {}

}  // namespace

void NotificationsFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    MenusFields::Register();
    RegisterReceiver();
    RegisterAnnouncements();
}

}  // namespace Tavo
