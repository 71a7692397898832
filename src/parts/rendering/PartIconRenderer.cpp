/*
 * Turns parts into images in three stages: find the parts' bounds, let a frame function turn them
 * into a world rectangle and a pixel size, then place the camera to fit that rectangle and render.
 * The pick grid draws a part the caller keeps, while the staging, tech tree and sharing icons
 * create their own parts and go through RenderAndDiscard. Bounds that can't be found become an
 * empty rectangle, which the later steps accept. The one camera serves each call, so Render sets
 * it up anew.
 */
#include "src/parts/rendering/PartIconRenderer.h"

#include "src/app/Base.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/world/saves/Blueprint.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace Tavo {

namespace {

// Pixel counts from float sizes: whole, at least 1, and never from a NaN or an infinity.
int Pixels(float value) {
    // An infinity gives 1 too, not the upper limit.
    if (!std::isfinite(value) || value < 1.0f) return 1;
    // The limit comes before the cast because a float beyond the range of int has no defined
    // conversion. Fractions are dropped: 149.9 gives 149.
    return static_cast<int>(std::min(value, 16384.0f));
}

bool HasArea(const engine::Rect& r) {
    return std::isfinite(r.width) && std::isfinite(r.height) && r.width > 0.0f && r.height > 0.0f;
}

// A landing leg's icon shows it folded.
void FoldLandingLeg(Part& part) {
    const std::string& name = part.sceneObject()->name();
    if (name != "Landing Leg" && name != "Landing Leg Big") return;
    if (Variables::VariablesModule* variables = part.variablesModule.Get()) {
        variables->doubleVariables.SetValue("state", 0.0, Variables::AddMissingVariables{});
        variables->doubleVariables.SetValue("state_Target", 0.0, Variables::AddMissingVariables{});
    }
    // The jump must reach the shapes and meshes now: the render comes before any frame runs.
    for (MoveModule* move : part.GetModules<MoveModule>()) move->ApplyElements();
    // Last, so that the mesh is built from the variables and moves applied above.
    part.RegenerateMesh();
}

}  // namespace

void PartIconRenderer::OnCreate() {
    main = this;
    camera = GetComponent<engine::Camera>();
}

PartIconRenderer::Frame PartIconRenderer::PickGridFrame(engine::Rect r, engine::Vector2& displaySize) {
    if (r.width < 2.0f) {
        // Narrow parts get two thirds of the missing width, split evenly over both sides, so small
        // parts still look smaller than wide ones. A width of 0.5 gives b = 0.5 and a new width of
        // 1.5.
        const float b = (2.0f - r.width) / 3.0f;
        r.x -= b;
        r.width += 2.0f * b;
    }
    const float ratio = r.width > 0.0f ? r.height / r.width : 0.0f;
    // The icon is 200 wide and 150 to 300 high. The ratio is taken before the rectangle grows
    // below: a ratio of 1 gives 200, a ratio of 3 is held at 1.5 and gives 300.
    displaySize = {200.0f, ratio < 0.75f ? 150.0f : std::min(ratio, 1.5f) * 200.0f};
    if (r.height < r.width * 0.75f) {
        const float grown = r.width * 0.75f;
        r.y -= (grown - r.height) / 2.0f;
        r.height = grown;
    }
    // Grows the rectangle round its centre to the icon's own shape, so the part isn't cut off or
    // stretched. A part 2 wide and 6 high becomes 4 by 6, matching 200 by 300.
    if (r.width < r.height / 1.5f) {
        const float grown = r.height / 1.5f;
        r.x -= (grown - r.width) / 2.0f;
        r.width = grown;
    }
    return {r, static_cast<int>(std::nearbyint(displaySize.x)),
            static_cast<int>(std::nearbyint(displaySize.y))};
}

PartIconRenderer::Frame PartIconRenderer::StagingFrame(engine::Rect r, int width) {
    if (r.width < 1.8f) {
        r.x -= (1.8f - r.width) / 1.8f;
        r.width = 1.8f;
    }
    // The width is at least 1.8 here, so the division holds even for empty bounds. A part 3.6 wide
    // and 1.8 high at 100 pixels gets 50 pixels of height; a height of zero gets 1 pixel.
    return {r, std::max(width, 1), Pixels(static_cast<float>(width) * r.height / r.width)};
}

PartIconRenderer::Frame PartIconRenderer::TechTreeFrame(engine::Rect r, int height, float aspectRatio) {
    // A row of no height has no shape to show; its icon stays empty (and square) rather than infinitely wide.
    if (!HasArea(r)) return {r, std::max(height, 1), std::max(height, 1)};
    // A row 4 wide and 2 high at 100 pixels would be 200 wide; an aspectRatio of 1.5 holds it at
    // 150. The rectangle isn't cropped for that: Render moves the camera back until the full width
    // fits.
    return {r, Pixels(std::min(r.width / r.height, aspectRatio) * static_cast<float>(height)),
            std::max(height, 1)};
}

std::shared_ptr<engine::Texture> PartIconRenderer::Render(const std::vector<Part*>& parts, engine::Rect rect,
                                                          int width, int height, engine::Color background) {
    auto target = engine::RenderTarget::Create(width, height, 24);
    target->SetName("Part icon");
    engine::Camera* view = camera.Get();
    if (!view) {
        engine::Log::Error("PartIconRenderer: no camera on its object; the icon stays empty");
        return target->texture();
    }
    const int layer = engine::Layers::Number("Part Icon");
    // Children count even when inactive. The old layers aren't kept, so the parts stay in the icon
    // layer after the call.
    for (Part* part : parts)
        if (part)
            for (engine::Transform* each : part->GetComponentsInChildren<engine::Transform>(true))
                each->sceneObject()->SetLayer(layer);

    view->SetTargetTexture(target);
    view->SetClearFlags(engine::CameraClearFlags::SolidColor);
    view->SetBackgroundColor(background);
    // Kept because an empty rectangle clears the mask for this render; without putting it back,
    // later icons would show no parts.
    const int mask = view->cullingMask();
    if (HasArea(rect)) {
        // Half the view's height at distance 1. The camera needs height / 2t for the height and
        // width / (2t * aspect) for the width, and the larger distance fits both. With t = 1 and
        // an aspect of 1.5, a rectangle 6 by 2 needs 1 and 2, so d is 2.
        const float t = std::tan(view->fieldOfView() * 0.5f * std::numbers::pi_v<float> / 180.0f);
        const float d = std::max(rect.height / t / 2.0f, rect.width / (t * view->aspect()) / 2.0f);
        const engine::Vector2 c = rect.center();
        view->transform()->SetPosition({c.x, c.y, -d});
        // Around the parts whatever their size: a fixed far plane would cut tall designs off.
        view->SetNearClipPlane(d / 2.0f);
        // With the camera at z = -d, the planes take in z from -d / 2 to d + 10.
        view->SetFarClipPlane(2.0f * d + 10.0f);
    } else {
        view->SetCullingMask(0);  // nothing to frame: only the background
    }
    view->Render();
    view->SetCullingMask(mask);
    return target->texture();
}

std::shared_ptr<engine::Texture> PartIconRenderer::RenderAndDiscard(const std::vector<Part*>& parts,
                                                                    engine::Rect rect, int width, int height,
                                                                    engine::Color background) {
    std::shared_ptr<engine::Texture> icon = Render(parts, rect, width, height, background);
    for (Part* part : parts) {
        if (!part) continue;
        // Switched off first, so the part is out of the picture for a following icon whenever the
        // destruction itself takes effect.
        part->sceneObject()->SetActive(false);
        engine::Destroy(part->sceneObject());
    }
    return icon;
}

std::shared_ptr<engine::Texture> PartIconRenderer::CreatePartIcon_PickGrid(Part& part,
                                                                           engine::Vector2& size) {
    engine::Rect bounds;
    if (!PartGridUtility::GetFramingBounds(bounds, part)) bounds = engine::Rect();
    // Also writes the caller's size. Empty bounds still give a rectangle with an area here, 4/3 by
    // 1, so the part is rendered even then.
    const Frame frame = PickGridFrame(bounds, size);
    return Render({&part}, frame.rect, frame.width, frame.height, engine::Color::Clear());
}

std::shared_ptr<engine::Texture> PartIconRenderer::CreatePartIcon_Staging(const PartSave& save, int width) {
    PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) return nullptr;
    Part* part = nullptr;
    try {
        part = loader->CreatePart(save, nullptr, "", PartCreationMode::Allow).part;
    } catch (const std::exception&) {
        return nullptr;  // logged by the loader; the stage shows a blank icon
    }
    if (!part) return nullptr;
    FoldLandingLeg(*part);
    engine::Rect bounds;
    // The frame then has no height, and the icon is one pixel high with only the background.
    if (!PartGridUtility::GetFramingBounds(bounds, *part)) bounds = engine::Rect();
    const Frame frame = StagingFrame(bounds, width);
    return RenderAndDiscard({part}, frame.rect, frame.width, frame.height, engine::Color::Clear());
}

std::shared_ptr<engine::Texture> PartIconRenderer::CreatePartIcon_TechTree(
    const std::vector<VariantRef>& variants, int height, bool center, float aspectRatio) {
    PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) return nullptr;
    std::vector<Part*> parts;
    float x = 0.0f;
    for (const VariantRef& variant : variants) {
        Part* part = nullptr;
        try {
            part = loader->CreatePart(variant, false);
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("Part icon: ") + error.what());
            continue;
        }
        // Added before the bounds are asked for, so a part without bounds is still destroyed after
        // the render.
        parts.push_back(part);
        engine::Rect b;
        if (!PartGridUtility::GetFramingBounds(b, *part)) continue;
        const engine::Vector3 p = part->transform()->position();
        const float y = center ? b.center().y : b.y;
        // Moves the part's left edge to x and its bottom or centre to y = 0. Widths of 2 and 1 put
        // the left edges at 0 and 2.5, with the gap of 0.5 between them. A variant that fails
        // takes up no room, since x moves on only after a part is placed.
        part->transform()->SetPosition({p.x + x - b.x, p.y - y, 0.0f});
        x += b.width + 0.5f;
    }
    engine::Rect bounds;
    // Measured again after the moves; the bounds taken in the loop belong to the old positions.
    if (!PartGridUtility::GetFramingBoundsAll(bounds, parts)) bounds = engine::Rect();
    const Frame frame = TechTreeFrame(bounds, height, aspectRatio);
    return RenderAndDiscard(parts, frame.rect, frame.width, frame.height, engine::Color::Clear());
}

std::shared_ptr<engine::Texture> PartIconRenderer::CreatePartIcon_Sharing(const Blueprint& blueprint,
                                                                          int width, int height) {
    PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) return nullptr;
    std::vector<Part*> parts;
    for (const PartSave& save : blueprint.parts) {
        try {
            if (Part* part = loader->CreatePart(save, nullptr, "", PartCreationMode::Allow).part)
                parts.push_back(part);
        } catch (const std::exception&) {
            // logged by the loader; the rest of the design is still drawn
        }
    }
    engine::Rect bounds;
    if (PartGridUtility::GetFramingBoundsAll(bounds, parts))
        bounds = engine::Rect(bounds.x - 1.0f, bounds.y - 1.0f, bounds.width + 2.0f, bounds.height + 2.0f);
    else
        bounds = engine::Rect();
    // The image size is the caller's and need not match the shape of the design; the camera
    // distance fits the tighter direction and the other shows more background.
    return RenderAndDiscard(parts, bounds, std::max(width, 1), std::max(height, 1), kSharingBackground);
}

}  // namespace Tavo
