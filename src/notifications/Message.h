#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/notifications/Element.h"

#include <tuple>
#include <vector>

namespace Tavo {

// One news message: its elements, laid out in order.
struct Message {
    std::vector<Element> elements;

    static constexpr auto JsonMembers() { return std::tuple{JsonField("elements", &Message::elements)}; }
};

}  // namespace Tavo
