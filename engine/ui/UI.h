#pragma once

namespace engine {
class RectTransform;
}

// Toolkit-wide layout and canvas updates. Layout requests made during a frame (a text changed, a group
// enabled, a rectangle resized) are queued and run when the canvases update, once per frame before
// drawing; these calls run them at once.
namespace engine::UI {

// Lays out the subtree of `rect` now: first along x (every layout source asked, children before their
// parents, then every controller, parents before their children), then the same along y, so wrapped
// text measures its height at the width it was given. Null or inactive rects are ignored.
void RebuildLayoutNow(RectTransform* rect);

// Queues a rebuild of the layout root above `rect` (the highest ancestor reached through parents that
// carry a layout group). Requests made while a rebuild runs are kept and run, in order, right after it.
void MarkLayoutForRebuild(RectTransform* rect);

// Runs the queued rebuilds, then brings every canvas and every rectangle below it up to date.
void UpdateAllCanvases();

// The queued rebuilds only (the canvases run them before they draw).
void RunPendingLayouts();

bool isRebuildingLayout();

}  // namespace engine::UI
