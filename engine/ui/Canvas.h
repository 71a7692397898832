#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasRenderMode.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class CanvasGroup;
class CanvasScaling;
class Graphic;
class RectMask;
class RectTransform;

// The root of a piece of interface: it draws the graphics below it in hierarchy order.
//  - ScreenSpaceOverlay: over everything, after all cameras, in screen pixels; the canvas covers the
//    screen and follows its size (canvases with a higher sorting order draw later).
//  - ScreenSpaceCamera: covers the view of `worldCamera` at `planeDistance` in front of it and is drawn
//    with that camera's other renderers, by sorting layer and order (without a camera it acts as the
//    overlay).
//  - WorldSpace: an ordinary object in the world; its rectangle is left as it is.
// In the screen modes the canvas sets its own object's transform and rectangle: its size is the screen's
// in pixels divided by the scale factor, which a CanvasScaling on the object decides when there is one.
// A canvas below another canvas is part of that one and draws nothing by itself.
class Canvas final : public Renderer {
public:
    using RenderMode = CanvasRenderMode;

    Canvas() = default;
    ~Canvas() override;

    RenderMode renderMode() const { return mode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }  // world units in front of the camera
    void SetPlaneDistance(float distance);

    // Canvas units to screen pixels. In the screen modes with a CanvasScaling, the scaling decides it;
    // otherwise it is the value set here (world-space canvases use it to rasterise text sharply).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale);

    bool isRootCanvas() const;
    // The first canvas of every object above this one that has one, nearest first, running or not.
    const std::vector<Canvas*>& canvasesAbove() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera screen points go through for hit tests: null for the overlay, else the world camera
    // (world space without one: the main camera).
    const Camera* eventCamera() const;
    // Screen pixels the canvas covers in the screen modes.
    Vector2 pixelSize() const;
    // Drawn over everything after the cameras: the overlay mode, or the camera mode without a camera.
    bool drawsAsOverlay() const;

    // Applies the screen size, scale and placement now (the canvas does this itself when the screen
    // changes and every frame; code that has just changed what it depends on may call it).
    void Refresh();
    // Brings every rectangle below the canvas up to date.
    void SyncRects();
    // The graphics to draw this frame, in drawing order, with their meshes brought up to date.
    const std::vector<Graphic*>& PrepareDraws();

    // Enabled canvases that are not below another one.
    static const std::vector<Canvas*>& rootCanvases();
    // Draws every overlay canvas into the current pass (the renderer's overlay step calls it).
    static void DrawOverlays();

    Bounds bounds() const override;
    void CollectDraws(std::vector<DrawCall>& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    friend class UIFields;

    // One object below the canvas (itself first), in hierarchy order, with the components the drawing walk
    // needs. Its descendants are the nodes up to `end`; its components sit in [first, last) of the flat
    // lists.
    struct Node {
        SceneObject* object;
        RectTransform* rect;
        std::uint32_t end;
        std::uint32_t firstGroup, lastGroup;
        std::uint32_t firstGraphic, lastGraphic;
        std::uint32_t firstMask, lastMask;
    };

    void Place(Vector2 pixels, Vector3 position, Quaternion rotation, float worldPerPixel);
    // Looks for the components below the canvas again when any object gained or lost a component or a
    // child or moved since the last look: frames in between read the lists without a type search.
    void KeepListsCurrent() const;
    void Gather(SceneObject& object) const;
    void Visit(std::uint32_t node, float alpha, bool prepare);
    void OnDisplayChanged() { Refresh(); }
    static void HookOverlay();

    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    float planeDistance_ = 100;
    float ownScale_ = 1;
    float scaleFactor_ = 1;

    std::vector<Graphic*> draws_;  // reused every frame
    std::vector<const RectMask*> masks_;

    mutable unsigned listedVersion_ = 0;
    mutable bool listed_ = false;
    bool walking_ = false;  // the lists stay as they are until the walk ends
    mutable std::vector<Node> nodes_;
    mutable std::vector<CanvasGroup*> groups_;
    mutable std::vector<Graphic*> graphics_;
    mutable std::vector<RectMask*> rectMasks_;
    mutable std::vector<Canvas*> ancestors_;  // the first canvas of each object above, nearest first
    mutable CanvasScaling* scaling_ = nullptr;
    mutable RectTransform* ownRect_ = nullptr;
};

}  // namespace engine
