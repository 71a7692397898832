#pragma once
#include "src/foundation/io/JsonField.h"

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

namespace Tavo {

// The notification server's list of current notifications, in the order they are offered.
struct Notification_IDs {
    std::vector<std::int32_t> notifications;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("notifications", &Notification_IDs::notifications)};
    }

    // Reads the file's text; every member must be there, spelt exactly. Throws JsonError.
    static Notification_IDs Read(std::string_view text);
};

}  // namespace Tavo
