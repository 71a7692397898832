/*
 * Turns the text of the notification list into its ids, strictly.
 */
#include "src/notifications/Notification_IDs.h"

#include "src/notifications/StrictJsonRecord.h"

namespace Tavo {

Notification_IDs Notification_IDs::Read(std::string_view text) {
    return StrictJsonRecord::Read<Notification_IDs>(text);
}

}  // namespace Tavo
