/*
 * Watches the display and its own lifecycle events, and asks one element to lay out its tree again
 * when an enabled flag matches. Several flags can match in the same frame, and each then starts
 * its own update.
 */
#include "src/ui/layout/LayoutUpdateTrigger.h"

#include "src/foundation/variables/Vector2_Local.h"
#include "src/ui/layout/LayoutElement.h"

#include "engine/render/Display.h"

namespace Tavo {

namespace {

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Display::width()), static_cast<float>(engine::Display::height())};
}

}  // namespace

void LayoutUpdateTrigger::Run() {
    if (element) element->UpdateHierarchy();
}

void LayoutUpdateTrigger::OnCreate() {
    lastScreenSize = ScreenSize();
}

void LayoutUpdateTrigger::OnEnable() {
    if (enable) Run();
}

void LayoutUpdateTrigger::Update() {
    if (frameUpdate) Run();
    if (rotationChange) {
        const engine::ScreenOrientation now = engine::Display::orientation();
        // The first check only records the orientation, so starting up does not count as a
        // rotation.
        if (!lastOrientation) {
            lastOrientation = now;
        } else if (*lastOrientation != now) {
            lastOrientation = now;
            Run();
        }
    }
    // Tested before the size comparison below, so a resize noticed in this call runs in the next
    // one.
    if (sizeChangePending) {
        sizeChangePending = false;
        Run();
    }
    const engine::Vector2 size = ScreenSize();
    if (screenSizeChange &&
        (size - lastScreenSize).SqrMagnitude() >= Variables::Vector2_Local::kEqualSqrDistance) {
        // Moves only on a counted change, so small steps add up until they pass the threshold.
        lastScreenSize = size;
        sizeChangePending = true;
    }
}

void LayoutUpdateTrigger::OnFrameEnd() {
    if (frameEndUpdate) Run();
}

}  // namespace Tavo
