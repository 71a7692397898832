/*
 * Polls the display into the two observable values, once at creation and then every frame.
 */
#include "src/input/ScreenTracker.h"

#include "src/app/Base.h"

#include "engine/render/Display.h"

namespace Tavo {

void ScreenTracker::OnCreate() {
    Base::screenTracker = this;
    Update();
}

void ScreenTracker::Update() {
    const int width = engine::Display::width();
    const int height = engine::Display::height();
    size.SetValue({static_cast<float>(width), static_cast<float>(height)});
    // A square display, such as 800 by 800, counts as portrait.
    orientation.SetValue(height < width ? engine::ScreenOrientation::LandscapeLeft
                                        : engine::ScreenOrientation::Portrait);
}

}  // namespace Tavo
