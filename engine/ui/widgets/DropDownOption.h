#pragma once
#include <memory>
#include <string>

namespace engine {

class Sprite;

// One option of a drop-down: its text and, for a caption image, its picture.
struct DropDownOption {
    std::string text;
    std::shared_ptr<const Sprite> image;
};

}  // namespace engine
