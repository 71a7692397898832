/*
 * Subscribes one method to two video settings, menu scale and menu opacity, and works out both
 * results again whenever either one changes. Destruction removes the same two subscriptions, and
 * without video settings there is nothing to subscribe to or apply.
 */
#include "src/app/MenuScaler.h"

#include "src/app/VideoSettings.h"

#include "engine/core/Handler.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaling.h"

#include <algorithm>

namespace Tavo {

void MenuScaler::OnStart() {
    // Comes before the settings are looked up, so scaling is enabled even when there are none.
    if (engine::CanvasScaling* scaling = scaler.Get()) scaling->SetEnabled(true);
    VideoSettings* video = VideoSettings::main.Get();
    if (!video) return;
    video->menuScale.OnChange() += engine::Handler<>::Bind(this, &MenuScaler::Apply);
    video->menuOpacity.OnChange() += engine::Handler<>::Bind(this, &MenuScaler::Apply);
}

void MenuScaler::OnDestroy() {
    VideoSettings* video = VideoSettings::main.Get();
    if (!video) return;
    video->menuScale.OnChange() -= engine::Handler<>::Bind(this, &MenuScaler::Apply);
    video->menuOpacity.OnChange() -= engine::Handler<>::Bind(this, &MenuScaler::Apply);
}

void MenuScaler::Apply() {
    VideoSettings* video = VideoSettings::main.Get();
    if (!video) return;
    if (engine::CanvasScaling* scaling = scaler.Get()) {
        // At a menu scale of 1.25 the reference becomes 704 x 1232.
        const float scale = video->GetMenuScale();
        scaling->SetReferenceResolution(engine::Vector2(kReferenceWidth / scale, kReferenceHeight / scale));
    }
    // The setting is clamped, then spread between the two limits: with limits 0.2 and 1, a setting
    // of 0.5 gives an alpha of 0.6.
    if (engine::CanvasGroup* group = canvasRenderer.Get())
        group->SetAlpha(minOpacity +
                        (maxOpacity - minOpacity) * std::clamp(video->menuOpacity.Value(), 0.0f, 1.0f));
}

}  // namespace Tavo
