#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Tavo {

class Button;
class TextAdapter;

// A button with an icon and a text, as the menus fill them in.
class IconButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;  // optional
    engine::Ref<Button> button;
    engine::Ref<TextAdapter> text;

    void SetShow(bool show);
    void SetIcon(std::shared_ptr<const engine::Sprite> sprite);
    void SetText(const std::string& value);
};

}  // namespace Tavo
