// PNG and JPEG files as players give them for textures and height maps: decoded within the game's size
// limits; a decoded image written as PNG must decode to the same pixels.
#include "fuzz/FuzzSupport.h"

#include "engine/render/ImageCodec.h"

#include <string>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzText(data, size);
    engine::ImageCodec::Image image;
    std::string error;
    if (!engine::ImageCodec::Decode({data, size}, image, error)) {
        FuzzCheck(!error.empty(), "a refused image has a reason");
        return 0;
    }
    FuzzCheck(image.width > 0 && image.height > 0 && image.width <= engine::ImageCodec::kMaxSide &&
                  image.height <= engine::ImageCodec::kMaxSide,
              "a decoded image is within the limits");
    FuzzCheck(
        image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
        "a decoded image has every pixel");
    const std::vector<std::uint8_t> png =
        engine::ImageCodec::EncodePng(image.width, image.height, image.pixels);
    engine::ImageCodec::Image again;
    FuzzCheck(engine::ImageCodec::Decode(png, again, error), "a written PNG decodes");
    FuzzCheck(again.width == image.width && again.height == image.height && again.pixels == image.pixels,
              "a written PNG decodes to the same pixels");
    return 0;
}
