/*
 * Turns the text of one notification file into a Notification, strictly.
 */
#include "src/notifications/Notification.h"

#include "src/notifications/StrictJsonRecord.h"

namespace Tavo {

Notification Notification::Read(std::string_view text) {
    return StrictJsonRecord::Read<Notification>(text);
}

}  // namespace Tavo
