#include "src/world/scene/hud/ElementDrawer.h"

#include "src/world/WorldCameras.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/hud/HudWindows.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/foundation/util/Double2.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/render/text/TextSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tavo::World {

namespace {

constexpr float kTextScale = 0.85f;     // of the drawn bounds, so neighbours may touch at their edges
constexpr float kMargin = 0.01f;        // constant-size units over which a label fades out
constexpr std::int32_t kPoolOrder = 3;  // sorting order of a new pooled label until it is drawn

// The map camera, whose turn the labels take over; null outside the flight scene.
const Cameras::CameraManager* MapCamera() {
    return WorldCameras::main ? WorldCameras::main->map_Camera.Get() : nullptr;
}

// The width (label units at scale 1) of the blanks that end the label's text.
float TrailingPadWidth(const engine::TextRenderer& label) {
    const std::string& text = label.text();
    const std::size_t blanks = text.size() - std::min(text.size(), text.find_last_not_of(' ') + 1);
    if (blanks == 0 || text.find('\n') != std::string::npos) return 0.0f;
    engine::TextSettings settings;
    settings.font = label.font();
    settings.fontSize = label.fontSize();
    settings.richText = label.richText();
    const float padded = engine::TextLayout::Measure(std::string(blanks, ' ') + "x", settings).x;
    const float bare = engine::TextLayout::Measure("x", settings).x;
    return std::max(padded - bare, 0.0f) * label.characterSize();
}

engine::Rect ScreenBoxOf(const engine::TextRenderer& label, const engine::Camera& camera) {
    const engine::Bounds bounds = label.bounds();
    const engine::Vector3 a = camera.WorldToScreenPoint(bounds.min());
    const engine::Vector3 b = camera.WorldToScreenPoint(bounds.max());
    return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y));
}

// Whether the label runs under a HUD window that does not also cover its point.
bool UnderHud(const engine::Rect& box, engine::Vector2 point, const std::vector<engine::Rect>& windows) {
    return std::any_of(windows.begin(), windows.end(),
                       [&](const engine::Rect& w) { return w.Overlaps(box) && !w.Contains(point); });
}

// The label's text, anchor and place beside its point (`at`, local) in the direction d. Blanks at a line's
// end take no room, so a label anchored on its right would end on its point: it moves back by its
// padding's width, turned with the label.
void LayBeside(engine::Transform& t, engine::TextRenderer& label, const std::string& text, engine::Vector2 d,
               engine::Vector3 at) {
    label.SetText(ElementDrawer::GetTextAnchorFromDirection(d, text));
    label.SetAlignment(ElementDrawer::GetTextAnchorFromDirection(d));
    t.SetLocalPosition(at);
    if (const float pad = TrailingPadWidth(label); pad > 0.0f)
        t.SetLocalPosition(at + t.localRotation() * engine::Vector3(-pad * t.localScale().x, 0, 0));
}

// Keeps the HUD from cutting a name in half: a label beside its point that runs under one of the HUD's
// side windows moves to the point's other side; any other (or one with no room there either) slides
// sideways out from under the window, towards the side its point lies on (the other side where the
// screen's edge leaves no room), and stays on the screen. A point under a window keeps its label there.
void KeepClearOfHud(engine::Transform& t, engine::TextRenderer& label, const std::string& text,
                    engine::Vector2 d, engine::Vector3 at, const engine::Camera& camera) {
    const std::vector<engine::Rect> windows = HudWindows::OnScreen();
    if (windows.empty()) return;
    const engine::Vector3 screen =
        camera.WorldToScreenPoint(t.parent() ? t.parent()->TransformPoint(at) : at);
    const engine::Vector2 point{screen.x, screen.y};
    engine::Rect box = ScreenBoxOf(label, camera);
    if (!UnderHud(box, point, windows)) return;
    if (label.alignment() != engine::TextAlignment::MiddleCenter) {
        LayBeside(t, label, text, {-d.x, d.y}, at);
        box = ScreenBoxOf(label, camera);
        if (!UnderHud(box, point, windows)) return;
        LayBeside(t, label, text, d, at);
        box = ScreenBoxOf(label, camera);
    }
    const float screenWidth = static_cast<float>(camera.pixelWidth());
    float slide = 0.0f;
    for (const engine::Rect& window : windows) {
        if (!window.Overlaps(box) || window.Contains(point)) continue;
        const float before = window.xMin() - box.xMax();
        const float after = window.xMax() - box.xMin();
        float by = point.x < window.center().x ? before : after;
        // Between the window and the screen's edge there may be no room for the name: it goes to the
        // window's other side rather than off the screen.
        if (box.xMin() + by < 0.0f || box.xMax() + by > screenWidth) by = by == before ? after : before;
        box.x += by;
        slide += by;
    }
    // Never off the screen, even where neither side has room.
    if (box.xMin() < 0.0f)
        slide -= box.xMin();
    else if (box.xMax() > screenWidth)
        slide -= box.xMax() - screenWidth;
    const engine::Vector3 from = camera.WorldToScreenPoint(t.position());
    if (slide != 0.0f) t.SetPosition(camera.ScreenToWorldPoint({from.x + slide, from.y, from.z}));
}

}  // namespace

void ElementDrawer::OnCreate() {
    Map::elementDrawer = this;
}

void ElementDrawer::OnStart() {
    view_ = Map::view;
    if (MapView* view = view_.Get())
        view->distance.OnChange() += engine::Handler<>::Bind(this, &ElementDrawer::Rescale);
}

void ElementDrawer::OnDestroy() {
    if (MapView* view = view_.Get())
        view->distance.OnChange() -= engine::Handler<>::Bind(this, &ElementDrawer::Rescale);
    view_ = nullptr;
}

float ElementDrawer::ConstantSize(float size) const {
    const MapView* view = view_ ? view_.Get() : Map::view.Get();
    return view ? view->ToConstantSize(size) : size;
}

void ElementDrawer::Rescale() {
    const float scale = ConstantSize(textSize);
    for (TextElement& element : textElements)
        if (element.label) element.label->transform()->SetLocalScale({scale, scale, scale});
}

void ElementDrawer::ResetElements() {
    elements.clear();
    listIndex = 0;
    for (TextElement& element : textElements)
        if (element.label && element.label->activeSelf()) element.label->SetActive(false);
}

TextElement& ElementDrawer::CreateLabel() {
    engine::TextRenderer* renderer =
        labelTemplate ? engine::CloneObject(*labelTemplate, transform()) : nullptr;
    TextElement element;
    if (renderer) {
        // The template's own size would hold until the next zoom; the zoom's size is right at once.
        const float scale = ConstantSize(textSize);
        renderer->transform()->SetLocalScale({scale, scale, scale});
        renderer->SetSortingLayerName("Map");
        renderer->SetSortingOrder(kPoolOrder);
        element.label = renderer->sceneObject();
        element.renderer = renderer;
    }
    textElements.push_back(element);
    return textElements.back();
}

void ElementDrawer::DrawTextElement(const std::string& text, engine::Vector2 direction, float fontSize,
                                    engine::Color color, engine::Vector2 position, std::int32_t priority,
                                    bool testOverlap, std::int32_t sortingOrder) {
    if (color.a <= 0.0f) return;
    const Cameras::CameraManager* active = Cameras::ActiveCameraManager::Camera();
    const double turn = active ? static_cast<double>(active->CameraRotationRadians()) : 0.0;
    const engine::Vector2 d = Double2(direction).Rotate(-turn).ToVector2();

    TextElement& element = static_cast<std::size_t>(listIndex) < textElements.size()
                               ? textElements[static_cast<std::size_t>(listIndex)]
                               : CreateLabel();
    ++listIndex;
    engine::TextRenderer* label = element.renderer.Get();
    if (!label || !element.label) return;

    label->SetText(GetTextAnchorFromDirection(d, text));
    label->SetAlignment(GetTextAnchorFromDirection(d));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    const MapView* view = view_ ? view_.Get() : Map::view.Get();
    const float depth = view ? static_cast<float>(view->distance.Value() / 1000.0) : 0.0f;
    engine::Transform* t = element.label->transform();
    t->SetLocalPosition({position.x, position.y, depth});
    label->SetSortingOrder(sortingOrder);
    element.label->SetActive(true);
    t->SetLocalRotation(engine::Quaternion::Identity());

    const engine::Vector3 extents = label->bounds().extents;
    RegisterElement(priority, {extents.x * kTextScale, extents.y * kTextScale}, position, label, testOverlap);

    if (const Cameras::CameraManager* map = MapCamera())
        t->SetLocalEulerAngles(map->transform()->localEulerAngles());
    const engine::Vector3 at{position.x, position.y, depth};
    LayBeside(*t, *label, text, d, at);
    // A mark (no direction) stands on its point: moved, it would mark the wrong place.
    const bool mark = d.x == 0.0f && d.y == 0.0f;
    if (const Cameras::CameraManager* map = MapCamera(); map && map->camera && !mark)
        KeepClearOfHud(*t, *label, text, d, at, *map->camera);
}

engine::TextAlignment ElementDrawer::GetTextAnchorFromDirection(engine::Vector2 direction) {
    const bool zero = direction.x == 0.0f && direction.y == 0.0f;
    // Sideways from a steeper direction than the padding below, which compares |x| with |y|.
    if (!zero && std::fabs(2.0f * direction.x) > std::fabs(direction.y))
        return direction.x > 0.0f ? engine::TextAlignment::MiddleLeft : engine::TextAlignment::MiddleRight;
    return engine::TextAlignment::MiddleCenter;
}

std::string ElementDrawer::GetTextAnchorFromDirection(engine::Vector2 direction, const std::string& text) {
    if (direction.x == 0.0f && direction.y == 0.0f) return text;
    if (std::fabs(direction.x) > std::fabs(direction.y))
        return direction.x > 0.0f ? "  " + text : text + "  ";
    return direction.y > 0.0f ? text + "\n\n" : "\n\n" + text;
}

void ElementDrawer::RegisterElement(std::int32_t priority, engine::Vector2 size, engine::Vector2 position,
                                    engine::TextRenderer* label, bool testOverlap) {
    if (!testOverlap) return;
    const float margin = ConstantSize(kMargin);
    const Cameras::CameraManager* map = MapCamera();
    const double turn = map ? static_cast<double>(map->CameraRotationRadians()) : 0.0;
    for (const Element& other : elements) {
        const engine::Vector2 difference = Double2(position - other.position).Rotate(-turn).ToVector2();
        const float gapX = std::fabs(difference.x) - size.x - other.size.x;
        const float gapY = std::fabs(difference.y) - size.y - other.size.y;
        if (gapX > margin || gapY > margin) continue;
        if (priority == other.priority) continue;
        engine::TextRenderer* yielding = priority < other.priority ? label : other.label.Get();
        if (!yielding) continue;
        // 1 at the margin's edge, 0 or less once the two overlap.
        const float ratio = std::min(std::max(gapX, gapY) / margin, 1.0f);
        if (ratio > 0.0f)
            yielding->SetColor({1.0f, 1.0f, 1.0f, ratio});
        else
            yielding->sceneObject()->SetActive(false);
    }
    elements.push_back(Element{priority, size, position, label});
}

}  // namespace Tavo::World
