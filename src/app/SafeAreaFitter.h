#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/ScreenOrientation.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// Anchors its rectangle to the screen's safe area, or to one of the strips outside it (left or right of
// it, below or above it), and follows whenever the safe area, the screen size or the orientation changes.
class SafeAreaFitter : public engine::Behaviour {
public:
    enum class HorizontalArea { Center = 0, Full = 1, Left = 2, Right = 3 };
    enum class VerticalArea { Center = 0, Full = 1, Bottom = 2, Top = 3 };

    HorizontalArea horizontal = HorizontalArea::Center;
    VerticalArea vertical = VerticalArea::Center;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();

    engine::Ref<engine::RectTransform> rect_;
    // What was last applied; nothing at first, so the first refresh always fits.
    engine::Rect lastSafeArea_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    engine::ScreenOrientation lastOrientation_ = engine::ScreenOrientation::Unknown;
};

}  // namespace Tavo
