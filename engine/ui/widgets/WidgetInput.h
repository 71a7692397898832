#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Engine;
class Graphic;
class Selectable;

// The toolkit's pointer input for its own widgets: each frame it reads the left mouse button (touch
// screens arrive as the mouse), finds the topmost graphic under a press that takes part in hit tests,
// and gives the press, drags, release and click to the widget on that graphic's object or above it.
// A graphic with no widget above it takes the press too (a panel hides what is under it), and pressing
// where no widget is takes the focus away. It never calls game buttons: those have their own hit tests.
class WidgetInput {
public:
    // Runs once per frame (the first call after the engine's input poll); canvases call it from their
    // Update.
    static void ProcessFrame();
    // Hooks the engine's input poll that starts each frame; canvases do it when enabled.
    static void Attach(Engine& engine);

    // The topmost hit-test graphic under a screen point over all canvases, and the camera of its canvas.
    static Graphic* Raycast(Vector2 screenPoint, const Camera** camera = nullptr);
    // The widget that would take a press there, or null.
    static Selectable* WidgetAt(Vector2 screenPoint, const Camera** camera = nullptr);

    static Selectable* selected();
    // Moves the focus: the old widget hears OnDeselect, then the new one OnSelect.
    static void SetSelected(Selectable* widget);
    static Selectable* pressed();

    // Forgets focus and press (tests).
    static void Reset();
};

}  // namespace engine
