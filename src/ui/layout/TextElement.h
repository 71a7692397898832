#pragma once
#include "src/ui/layout/LayoutElement.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class ContentFitter;
class TextLabel;
}  // namespace engine

namespace Tavo {

class TextAdapter;

// A text in the layout: reports its text's size and re-lays its tree at the end of a frame in which the
// text or its size changed. Its height follows the text through the content fitter.
class TextElement : public LayoutElement {
public:
    engine::Ref<engine::ContentFitter> dependency;
    engine::Vector2 lastSize;
    std::string lastText;

    engine::Vector2 TextSize();
    engine::Vector2 ComputePreferredSize() override;
    void ApplySize(engine::Vector2 size) override;

protected:
    void OnCreate() override;
    void OnFrameEnd() override;

private:
    engine::Ref<engine::TextLabel> label_;
    engine::Ref<TextAdapter> adapter_;
    bool rebuilt_ = false;
    bool updating_ = false;
};

}  // namespace Tavo
