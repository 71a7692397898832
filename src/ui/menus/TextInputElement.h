#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

class TextAdapter;
class TextBox;

// One row of a text prompt: an optional title over a text box.
class TextInputElement : public engine::Component {
public:
    engine::Ref<TextAdapter> titleText;
    engine::Ref<engine::RectTransform> titleTextHolder;
    engine::Ref<TextBox> textBox;
};

}  // namespace Tavo
