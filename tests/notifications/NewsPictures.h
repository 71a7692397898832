#pragma once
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

// The loopback stand-ins count as secure addresses while it lives.
class LoopbackAllowed {
public:
    LoopbackAllowed() { engine::SetLoopbackAllowedForTesting(true); }
    ~LoopbackAllowed() { engine::SetLoopbackAllowedForTesting(false); }
    LoopbackAllowed(const LoopbackAllowed&) = delete;
    LoopbackAllowed& operator=(const LoopbackAllowed&) = delete;
};

}  // namespace Tavo::testing
