#pragma once
#include "src/ui/layout/LayoutElement.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class ContentFitter;
}

namespace Tavo {

class TextAdapter;

// A text that only shrinks, uniformly, to fit the size it is given; never grows past its template scale.
class ScaledTextElement : public LayoutElement {
public:
    engine::Ref<engine::ContentFitter> dependency;
    engine::Vector2 initialScale{1, 1};  // the object's own scale in the template
    engine::Vector2 scaledSelfPadding{0, 0};
    engine::Vector2 latestScale{1, 1};  // last applied; buttons read it for their pressed look
    engine::Vector2 lastSize;
    std::string lastText;

    engine::Vector2 TextSize();
    engine::Vector2 ComputePreferredSize() override;
    void ApplySize(engine::Vector2 size) override;

protected:
    void OnCreate() override;
    void OnFrameEnd() override;

private:
    engine::Ref<TextAdapter> adapter_;
    bool rebuilt_ = false;
    bool updating_ = false;
};

}  // namespace Tavo
