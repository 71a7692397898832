#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/notifications/Message.h"

#include <tuple>
#include <vector>

namespace Tavo {

// The messages of a news packet, in the order they are shown.
struct PeakData {
    std::vector<Message> messages;

    static constexpr auto JsonMembers() { return std::tuple{JsonField("messages", &PeakData::messages)}; }
};

}  // namespace Tavo
