#pragma once

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {

// A dialog panel wider than the screen less a margin a side shrinks as a whole, so a narrow phone still
// shows a gap at both sides; where it fits it keeps its own size.
class PanelScreenFit {
public:
    static constexpr float kMargin = 16.0f;  // canvas units kept free at each side

    // `panel` laid out now and scaled to fit the width of `screen` (the full-screen rectangle it sits in).
    static void ScaleIntoScreen(engine::RectTransform& panel, const engine::RectTransform& screen);
    // The same for the child named "Panel" of a dialog's holder; nothing without one.
    static void ScaleHeldPanel(const engine::SceneObject* holder, const engine::Transform& screen);
};

}  // namespace Tavo
