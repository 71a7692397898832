#pragma once
#include "src/foundation/io/JsonFiles.h"
#include "src/notifications/Element.h"
#include "src/notifications/Message.h"
#include "src/notifications/Packet.h"
#include "src/notifications/PeakData.h"

#include "engine/device/OpenURL.h"
#include "engine/render/Color32.h"
#include "engine/render/ImageCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo::testing {

// A PNG of one colour, painted in memory for a stand-in server to serve.
inline std::string SolidPng(int width, int height, engine::Color32 colour) {
    const std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height, colour);
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(width, height, pixels);
    return std::string(png.begin(), png.end());
}

// A news packet as the sharing service sends it: `version` and one message per list of elements.
inline std::string PacketText(const std::string& version, const std::vector<std::vector<Element>>& messages) {
    PeakData data;
    for (const auto& elements : messages) data.messages.push_back(Message{elements});
    return JsonFiles::ToJson(Packet{version, JsonFiles::ToJson(data)});
}

// The loopback stand-ins count as secure addresses while it lives.
class LoopbackAllowed {
public:
    LoopbackAllowed() { engine::SetLoopbackAllowedForTesting(true); }
    ~LoopbackAllowed() { engine::SetLoopbackAllowedForTesting(false); }
    LoopbackAllowed(const LoopbackAllowed&) = delete;
    LoopbackAllowed& operator=(const LoopbackAllowed&) = delete;
};

}  // namespace Tavo::testing
