#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/notifications/ElementType.h"

#include <string>
#include <tuple>

namespace Tavo {

// One element of a news message. `data` is the text of a text element ("*" for a spacer), or
// "width,height,picture URL" of a picture, or "width,height,thumbnail URL,video link" of a video.
struct Element {
    ElementType type = ElementType::Message;
    std::string data;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("type", &Element::type), JsonField("data", &Element::data)};
    }
};

}  // namespace Tavo
