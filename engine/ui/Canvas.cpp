#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/widgets/WidgetInput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Tag of the overlay drawing hook, and the renderer it was last added to.
const Graphics* hookedTo = nullptr;
const HandlerKey kOverlayKey(&hookedTo);

constexpr float kDegreesToRadians = 0.017453292f;

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool Runs(const Component& c) {
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return b && b->isActiveAndEnabled();
}

}  // namespace

Canvas::~Canvas() {
    std::erase(enabledCanvases(), this);
    Display::onChanged.Remove(HandlerKey(this, &Canvas::OnDisplayChanged));
}

void Canvas::SetRenderMode(RenderMode mode) {
    mode_ = mode;
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
    camera_ = camera;
    Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    Refresh();
}

void Canvas::SetScaleFactor(float scale) {
    ownScale_ = scale;
    Refresh();
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = sceneObject()->parent(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = sceneObject()->parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(*sceneObject());
}

bool Canvas::drawsAsOverlay() const {
    return mode_ == RenderMode::ScreenSpaceOverlay || (mode_ == RenderMode::ScreenSpaceCamera && !camera_);
}

const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->drawsAsOverlay()) return nullptr;
    if (root->mode_ == RenderMode::WorldSpace && !root->camera_) return Camera::main();
    return root->camera_.Get();
}

Vector2 Canvas::pixelSize() const {
    if (mode_ == RenderMode::ScreenSpaceCamera)
        if (const Camera* camera = camera_.Get())
            return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    return {static_cast<float>(Display::width()), static_cast<float>(Display::height())};
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    enabledCanvases().push_back(this);
    Display::onChanged += Handler<>::Bind(this, &Canvas::OnDisplayChanged);
    if (Engine* engine = Engine::main()) WidgetInput::Attach(*engine);
    HookOverlay();
    Refresh();
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    std::erase(enabledCanvases(), this);
    Display::onChanged.Remove(HandlerKey(this, &Canvas::OnDisplayChanged));
}

void Canvas::Update() {
    WidgetInput::ProcessFrame();
}

void Canvas::LateUpdate() {
    HookOverlay();
    UI::RunPendingLayouts();
    Refresh();
}

void Canvas::HookOverlay() {
    Graphics* graphics = Graphics::main();
    if (!graphics || (graphics == hookedTo && !graphics->onRenderOverlay.Empty())) return;
    // A renderer made anew (tests make one per case) may reuse an old address: add once, by key.
    graphics->onRenderOverlay.Remove(kOverlayKey);
    graphics->onRenderOverlay.Add(Handler<>::Keyed(kOverlayKey, &Canvas::DrawOverlays));
    hookedTo = graphics;
}

void Canvas::Refresh() {
    if (!isRootCanvas()) {
        scaleFactor_ = rootCanvas()->scaleFactor_;
        return;
    }
    if (mode_ == RenderMode::WorldSpace) {
        scaleFactor_ = ownScale_;
        return;
    }
    const Vector2 pixels = pixelSize();
    if (!(pixels.x > 0 && pixels.y > 0)) return;  // a minimised window: keep the last layout
    float scale = ownScale_;
    if (const auto* scaling = GetComponent<CanvasScaling>(); scaling && scaling->isActiveAndEnabled())
        scale = scaling->ScaleFactorFor(pixels);
    if (scale > 0 && std::isfinite(scale)) scaleFactor_ = scale;

    const Camera* camera = drawsAsOverlay() ? nullptr : camera_.Get();
    if (!camera) {
        Place(pixels, {pixels.x * 0.5f, pixels.y * 0.5f, 0}, Quaternion::Identity(), 1.0f);
        return;
    }
    const Transform* view = camera->transform();
    const float distance = planeDistance_;
    const float halfHeight = camera->orthographic()
                                 ? camera->orthographicSize()
                                 : distance * std::tan(camera->fieldOfView() * 0.5f * kDegreesToRadians);
    Place(pixels, view->position() + view->forward() * distance, view->rotation(),
          2.0f * halfHeight / pixels.y);
}

void Canvas::Place(Vector2 pixels, Vector3 position, Quaternion rotation, float worldPerPixel) {
    Transform* t = transform();
    const float k = worldPerPixel * scaleFactor_;
    if (!Same(t->position(), position)) t->SetPosition(position);
    if (!Same(t->rotation(), rotation)) t->SetRotation(rotation);
    if (!Same(t->localScale(), {k, k, k})) t->SetLocalScale({k, k, k});
    RectTransform* rect = RectTransform::GetOrAdd(*sceneObject());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(pixels / scaleFactor_);
}

void Canvas::Visit(SceneObject& object, float alpha, bool prepare) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = RectTransform::Of(object);
    if (rect) rect->Sync();
    const RectMask* mask = nullptr;
    if (prepare) {
        const auto& components = object.components();
        for (const auto& c : components)
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && Runs(*group))
                alpha *= group->alpha();
        for (size_t i = 0; i < components.size(); ++i)
            if (auto* graphic = dynamic_cast<Graphic*>(components[i].get()); graphic && Runs(*graphic))
                if (graphic->PrepareForDraw(alpha, masks_)) draws_.push_back(graphic);
        for (const auto& c : components)
            if (const auto* m = dynamic_cast<const RectMask*>(c.get()); m && rect && Runs(*m)) mask = m;
    }
    if (mask) masks_.push_back(mask);
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), alpha, prepare);
    if (mask) masks_.pop_back();
}

void Canvas::SyncRects() {
    masks_.clear();
    Visit(*sceneObject(), 1, false);
}

const std::vector<Graphic*>& Canvas::PrepareDraws() {
    draws_.clear();
    masks_.clear();
    Visit(*sceneObject(), 1, true);
    return draws_;
}

const std::vector<Canvas*>& Canvas::rootCanvases() {
    static std::vector<Canvas*> roots;
    roots.clear();
    for (Canvas* c : enabledCanvases())
        if (c->isRootCanvas()) roots.push_back(c);
    return roots;
}

void Canvas::DrawOverlays() {
    Graphics* graphics = Graphics::main();
    if (!graphics) return;
    UI::RunPendingLayouts();
    static std::vector<Canvas*> overlays;
    overlays.clear();
    for (Canvas* c : rootCanvases())
        if (c->drawsAsOverlay()) overlays.push_back(c);
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    const float width = static_cast<float>(Display::width());
    const float height = static_cast<float>(Display::height());
    if (!(width > 0 && height > 0)) return;
    const Matrix4x4 view = Matrix4x4::Identity();
    const Matrix4x4 projection = Matrix4x4::Ortho(0, width, 0, height, -100000.0f, 100000.0f);
    for (Canvas* canvas : overlays) {
        canvas->Refresh();
        for (const Graphic* graphic : canvas->PrepareDraws()) {
            const Material& material = *graphic->material();
            const Matrix4x4& model = graphic->transform()->localToWorldMatrix();
            for (int i = 0; i < static_cast<int>(graphic->textures().size()); ++i)
                graphics->DrawMeshNow(graphic->mesh(), i, material, nullptr, model, view, projection,
                                      graphic->textures()[static_cast<size_t>(i)].get());
        }
    }
}

Bounds Canvas::bounds() const {
    const RectTransform* rect = rectTransform();
    if (drawsAsOverlay() || !rect) return Bounds();
    const auto corners = rect->GetWorldCorners();
    Bounds b(corners[0], {});
    for (const Vector3& c : corners) b.Encapsulate(c);
    return b;
}

void Canvas::CollectDraws(std::vector<DrawCall>& out) {
    if (drawsAsOverlay() || !isRootCanvas()) return;
    UI::RunPendingLayouts();
    Refresh();
    for (const Graphic* graphic : PrepareDraws()) {
        for (size_t i = 0; i < graphic->textures().size(); ++i) {
            DrawCall d;
            d.mesh = &graphic->mesh();
            d.subMesh = static_cast<int>(i);
            d.material = graphic->material().get();
            d.mainTexture = graphic->textures()[i].get();
            d.model = graphic->transform()->localToWorldMatrix();
            out.push_back(d);
        }
    }
}

}  // namespace engine
