#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {
class TextLabel;
class TextRenderer;
}  // namespace engine

namespace Tavo {

// One text interface over the interface label and the world text label, whichever the object carries.
class TextAdapter : public engine::Behaviour {
public:
    // Empty when the object has neither label.
    std::string Text();
    void SetText(const std::string& text);
    // (0, 0, 0, 0) when the object has neither label.
    engine::Color GetColor();
    void SetColor(engine::Color color);

protected:
    void OnCreate() override;

private:
    void Lookup();

    bool looked_ = false;
    engine::Ref<engine::TextLabel> label_;
    engine::Ref<engine::TextRenderer> renderer_;
};

}  // namespace Tavo
