// The development news as the sharing service may send them: any text as a packet, its version, its
// nested messages and every element's data. Nothing throws; a picture or video that reads has positive
// whole sizes and the links its kind needs, and its laid-out size stays within the width and the area.
#include "fuzz/FuzzSupport.h"

#include "src/notifications/DevelopmentMenu.h"
#include "src/notifications/Packet.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

using namespace Tavo;

namespace {

void CheckSized(std::string_view data, std::size_t links) {
    const std::optional<DevelopmentMenu::Sized> sized = DevelopmentMenu::ReadSized(data, links);
    if (!sized) return;
    FuzzCheck(sized->width > 0 && sized->height > 0, "sizes are positive");
    FuzzCheck(sized->links.size() == links, "every link field is there");
    const engine::Vector2 size =
        DevelopmentMenu::PictureSize(static_cast<float>(sized->width), static_cast<float>(sized->height));
    FuzzCheck(std::isfinite(size.x) && std::isfinite(size.y), "laid-out sizes are finite");
    FuzzCheck(size.x > 0 && size.y >= 0, "laid-out sizes are not negative");
    FuzzCheck(size.x <= DevelopmentMenu::kMaxPictureWidth, "within the width");
    FuzzCheck(size.x * size.y <= DevelopmentMenu::kMaxPictureArea * 1.001f, "within the area");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    // The text as a whole packet, and as the nested messages of one.
    const std::optional<Packet> packet = Packet::Parse(text);
    std::optional<PeakData> messages = Packet{"1", std::string(text)}.ReadPeakData();
    if (packet) {
        (void)packet->Version();
        if (std::optional<PeakData> nested = packet->ReadPeakData()) messages = std::move(nested);
    }
    if (messages)
        for (const Message& message : messages->messages)
            for (const Element& element : message.elements) {
                CheckSized(element.data, 1);
                CheckSized(element.data, 2);
            }
    // The text as one element's data.
    CheckSized(text, 1);
    CheckSized(text, 2);
    return 0;
}
