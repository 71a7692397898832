/*
 * Drives the folding display from a single value: Toggle sets targetTime, and Step moves time
 * towards it and derives the places of parts, frame and background from it. Step runs once in
 * OnEnable and then in LateUpdate, on unscaled time, so the panel also moves while the game is
 * paused. FitHolder comes last in Step because it reads the frame's markers, which the layout
 * rebuild may have moved. It runs even at rest, since the camera or screen can change without time
 * changing.
 */
#include "src/parts/rendering/PartShowcasePanel.h"

#include "src/parts/rendering/BaseMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace Tavo {

namespace {

using engine::Vector2;
using engine::Vector3;

float MoveTowards(float current, float target, float maxStep) {
    if (!(target - current > maxStep || current - target > maxStep)) return target;
    return current + (target > current ? maxStep : -maxStep);
}

float Lerp01(float a, float b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

// Pixels from the screen's lower-left corner. Overlay canvases lay their elements out in pixels; a canvas
// seen through a camera is projected by that camera.
Vector3 ScreenPointOf(const engine::RectTransform& element) {
    const Vector3 world = element.transform()->position();
    const auto* canvas = element.sceneObject()->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace

// Looks at the target and not at time, so a call halfway turns the motion round from where it
// stands.
void PartShowcasePanel::Toggle() {
    targetTime = targetTime == 1.0f ? 0.0f : 1.0f;
}

void PartShowcasePanel::OnEnable() {
    if (!initialized) {
        initialized = true;
        for (const DisplayPart& display : displayParts)
            if (engine::Transform* part = display.part.Get())
                for (BaseMesh* mesh : part->GetComponentsInChildren<BaseMesh>(true)) mesh->GenerateMesh();
    }
    if (engine::Transform* h = holder.Get()) h->sceneObject()->SetActive(true);
    time = targetTime = 0.0f;
    // With time and target both 0 the coming Step would count as at rest; clearing this makes it
    // place everything once in the folded state.
    laidOut_ = false;
    Step(engine::Time::unscaledDeltaTime());
}

void PartShowcasePanel::OnDisable() {
    if (engine::Transform* h = holder.Get()) h->sceneObject()->SetActive(false);
}

void PartShowcasePanel::LateUpdate() {
    Step(engine::Time::unscaledDeltaTime());
}

void PartShowcasePanel::Step(float unscaledDelta) {
    const float before = time;
    // A frame of 0.02 s moves time by 5 × 0.02 = 0.1, so a whole toggle takes ten such frames.
    time = MoveTowards(time, targetTime, kExpandSpeed * unscaledDelta);
    // At rest nothing moves, so only the holder follows the screen.
    if (laidOut_ && time == before) {
        FitHolder();
        return;
    }
    laidOut_ = true;

    for (const DisplayPart& display : displayParts)
        if (engine::Transform* part = display.part.Get()) {
            const Vector2 p = Vector2::Lerp(display.defaultPosition, display.expandedPosition, time);
            part->SetLocalPosition({p.x, p.y, 0.0f});
        }
    if (engine::RectTransform* frame = contentFrame.Get()) {
        frame->SetSizeWithCurrentAnchors(engine::LayoutAxis::Vertical,
                                         Lerp01(height_Default, height_Expanded, time));
        // The layout around the frame only sees the new height once it is laid out again.
        engine::UI::RebuildLayoutNow(frame);
    }
    if (engine::SpriteRenderer* back = spriteRenderer.Get()) {
        const Vector2 p = Vector2::Lerp(back_Pos_A, back_Pos_B, time);
        // Only x and y are blended; the background keeps its own z and with it its distance behind
        // or before the parts.
        back->transform()->SetLocalPosition({p.x, p.y, back->transform()->localPosition().z});
        back->SetTiledSize(Vector2::Lerp(back_Size_A, back_Size_B, time));
    }
    FitHolder();
}

void PartShowcasePanel::FitHolder() {
    engine::Transform* h = holder.Get();
    const engine::Camera* camera = mainCamera.Get();
    const engine::RectTransform* markerA = frameBounds_A.Get();
    const engine::RectTransform* markerB = frameBounds_B.Get();
    const engine::Transform* expandedA = expandedBounds_A.Get();
    const engine::Transform* expandedB = expandedBounds_B.Get();
    const engine::Transform* reference = pivot.Get();
    if (!h || !camera || !markerA || !markerB || !expandedA || !expandedB || !reference) return;

    engine::Transform* parent = h->parent();
    // Must precede toParent, which converts into the parent's space and would otherwise use the
    // old rotation.
    if (parent) parent->SetRotation(camera->transform()->rotation());
    auto toParent = [&](const engine::RectTransform& marker) {
        const Vector3 screen = ScreenPointOf(marker);
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, kDepth});
        return parent ? parent->InverseTransformPoint(world) : world;
    };
    const Vector3 a = toParent(*markerA);
    const Vector3 b = toParent(*markerB);

    const Vector3 lowA = expandedA->localPosition();
    const Vector3 highB = expandedB->localPosition();
    // Corners of one height give no scale: the last one is kept rather than an infinite or NaN one.
    const float expandedHeight = highB.y - lowA.y;
    // Heights alone set the scale: markers at y 2 and 8 with corners at -1 and 3 give 6 / 4 = 1.5.
    const float s = expandedHeight != 0.0f ? (b.y - a.y) / expandedHeight : h->localScale().x;
    h->SetLocalScale({s, s, s});
    const Vector3 p = reference->localPosition();
    const float centreX = (lowA.x + highB.x) / 2.0f;
    // Centred between the markers in x, resting on the lower one in y. With those numbers and the
    // pivot at 0 the holder's y is 2 + 1.5 × (0 + 1) = 3.5, which puts the corner at -1 back on 2
    // and the one at 3 on 8.
    h->SetLocalPosition({(a.x + b.x) / 2.0f + s * (p.x - centreX), a.y + s * (p.y - lowA.y), 0.0f});
}

}  // namespace Tavo
