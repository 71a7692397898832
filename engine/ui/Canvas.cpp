/*
 * Lays out canvases and turns the graphics below them into draws. KeepListsCurrent flattens the
 * object tree into lists, Refresh sets scale and placement, and PrepareDraws walks the lists to
 * sync rectangles, multiply group alpha, track masks and collect graphics. DrawOverlays draws
 * overlay canvases directly from a hook on the renderer, while CollectDraws hands out draw calls
 * for the others. Both run pending layouts, then Refresh, then PrepareDraws, as each step builds
 * on the one before. A canvas below an enabled one is drawn by the outermost enabled canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/StructureVersion.h"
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

// Raw pointers in the order the canvases were enabled; OnDisable and the destructor both remove
// theirs, so none is left dangling.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Tag of the overlay drawing hook, and the renderer it was last added to.
const Graphics* hookedTo = nullptr;
// The address of hookedTo serves as a unique tag; the renderer it points to plays no part in the
// key.
const HandlerKey kOverlayKey(&hookedTo);

constexpr float kDegreesToRadians = 0.017453292f;

// Exact on purpose: Place uses it to skip unchanged writes, and a tolerance would swallow small
// moves.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Marks a walk of a canvas's lists, also when a graphic throws out of it.
struct WalkScope {
    explicit WalkScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~WalkScope() { flag_ = false; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    bool& flag_;
};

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
    KeepListsCurrent();
    // Disabled canvases above do not count, so disabling an outer canvas makes an inner one a root
    // of its own.
    for (const Canvas* c : ancestors_)
        if (c->isActiveAndEnabled()) return false;
    return true;
}

const std::vector<Canvas*>& Canvas::canvasesAbove() const {
    KeepListsCurrent();
    return ancestors_;
}

Canvas* Canvas::rootCanvas() const {
    KeepListsCurrent();
    Canvas* root = const_cast<Canvas*>(this);
    // ancestors_ runs nearest first, so the last enabled one found is the outermost.
    for (Canvas* c : ancestors_)
        if (c->isActiveAndEnabled()) root = c;
    return root;
}

void Canvas::KeepListsCurrent() const {
    const unsigned version = StructureVersion::current();
    // A walk in progress keeps the lists it started with; what changed shows from the next one.
    if (walking_ || (listed_ && listedVersion_ == version)) return;
    // Kept apart from the version, since the first version seen could equal the initial 0 while
    // nothing has been listed.
    listed_ = true;
    listedVersion_ = version;
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    rectMasks_.clear();
    ancestors_.clear();
    for (const SceneObject* o = sceneObject()->parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) ancestors_.push_back(c);
    scaling_ = GetComponent<CanvasScaling>();
    // Starts at the canvas's own object, which is why node 0 is the canvas itself and supplies
    // ownRect_. The descent does not stop at nested canvases, so their graphics land in this list
    // too.
    Gather(*sceneObject());
    ownRect_ = nodes_.front().rect;
}

void Canvas::Gather(SceneObject& object) const {
    // An index rather than a reference, because the recursion below can reallocate nodes_.
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    Node node{&object, RectTransform::Of(object), 0, 0, 0, 0, 0, 0, 0};
    node.firstGroup = static_cast<std::uint32_t>(groups_.size());
    node.firstGraphic = static_cast<std::uint32_t>(graphics_.size());
    node.firstMask = static_cast<std::uint32_t>(rectMasks_.size());
    for (const auto& c : object.components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()))
            groups_.push_back(group);
        else if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            graphics_.push_back(graphic);
        else if (auto* mask = dynamic_cast<RectMask*>(c.get()))
            rectMasks_.push_back(mask);
    }
    // The ranges are closed before the children are gathered, so they hold this object's
    // components alone.
    node.lastGroup = static_cast<std::uint32_t>(groups_.size());
    node.lastGraphic = static_cast<std::uint32_t>(graphics_.size());
    node.lastMask = static_cast<std::uint32_t>(rectMasks_.size());
    nodes_.push_back(node);
    for (size_t i = 0; i < object.childCount(); ++i) Gather(*object.GetChild(i));
    // Known only after the whole subtree is in. For a canvas with children A (which has child A1)
    // and B, the nodes are canvas 0, A 1, A1 2, B 3, and their ends are 4, 3, 3, 4.
    nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

RectTransform* Canvas::rectTransform() const {
    KeepListsCurrent();
    return ownRect_;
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
    // An empty hook list at the remembered address is treated as a new renderer that still needs
    // the hook. LateUpdate calls this every frame, so a replaced renderer is picked up.
    if (!graphics || (graphics == hookedTo && !graphics->onRenderOverlay.Empty())) return;
    // A renderer made anew (tests make one per case) may reuse an old address: add once, by key.
    graphics->onRenderOverlay.Remove(kOverlayKey);
    graphics->onRenderOverlay.Add(Handler<>::Keyed(kOverlayKey, &Canvas::DrawOverlays));
    hookedTo = graphics;
}

void Canvas::Refresh() {
    if (!isRootCanvas()) {
        // Takes the value the root last computed; the transform and rectangle of a nested canvas
        // are left alone.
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
    KeepListsCurrent();
    if (const CanvasScaling* scaling = scaling_; scaling && scaling->isActiveAndEnabled())
        scale = scaling->ScaleFactorFor(pixels);
    // Zero, negative, NaN and infinite scales are refused and the previous one stays, because
    // Place divides by it.
    if (scale > 0 && std::isfinite(scale)) scaleFactor_ = scale;

    const Camera* camera = drawsAsOverlay() ? nullptr : camera_.Get();
    if (!camera) {
        // One world unit is one pixel here, with the canvas centred on the screen, which is what
        // the projection in DrawOverlays expects.
        Place(pixels, {pixels.x * 0.5f, pixels.y * 0.5f, 0}, Quaternion::Identity(), 1.0f);
        return;
    }
    const Transform* view = camera->transform();
    const float distance = planeDistance_;
    // Half the height of the view at the canvas plane, in world units. With a 60 degree field of
    // view at distance 100 it is about 57.7, so 1080 pixels give 2 * 57.7 / 1080, or about 0.107
    // units per pixel. An orthographic view has the same height at any distance.
    const float halfHeight = camera->orthographic()
                                 ? camera->orthographicSize()
                                 : distance * std::tan(camera->fieldOfView() * 0.5f * kDegreesToRadians);
    Place(pixels, view->position() + view->forward() * distance, view->rotation(),
          2.0f * halfHeight / pixels.y);
}

void Canvas::Place(Vector2 pixels, Vector3 position, Quaternion rotation, float worldPerPixel) {
    Transform* t = transform();
    // The rectangle shrinks by the scale factor and the transform grows by it, so the covered area
    // stays the same: 1920x1080 pixels at factor 2 give a 960x540 rectangle drawn at scale 2 in
    // the overlay.
    const float k = worldPerPixel * scaleFactor_;
    if (!Same(t->position(), position)) t->SetPosition(position);
    if (!Same(t->rotation(), rotation)) t->SetRotation(rotation);
    if (!Same(t->localScale(), {k, k, k})) t->SetLocalScale({k, k, k});
    KeepListsCurrent();
    // World-space canvases return from Refresh earlier, so a missing rectangle is added in the
    // screen modes only.
    RectTransform* rect = ownRect_ ? ownRect_ : RectTransform::GetOrAdd(*sceneObject());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(pixels / scaleFactor_);
}

void Canvas::Visit(std::uint32_t index, float alpha, bool prepare) {
    const Node node = nodes_[index];
    // Leaves out the whole subtree, not just this object.
    if (!node.object->activeInHierarchy()) return;
    // Synced before the object's graphics are prepared and before its children are visited, so
    // both see a current parent rectangle.
    if (node.rect) node.rect->Sync();
    const RectMask* mask = nullptr;
    if (prepare) {
        // `alpha` is a by-value parameter, so the product reaches this object's graphics and its
        // descendants but not its siblings: 0.5 inside 0.5 gives 0.25 for that branch.
        for (std::uint32_t i = node.firstGroup; i < node.lastGroup; ++i)
            if (const CanvasGroup* group = groups_[i]; group->isActiveAndEnabled()) alpha *= group->alpha();
        for (std::uint32_t i = node.firstGraphic; i < node.lastGraphic; ++i)
            if (Graphic* graphic = graphics_[i]; graphic->isActiveAndEnabled())
                if (graphic->PrepareForDraw(alpha, masks_)) draws_.push_back(graphic);
        // A mask without a rectangle is ignored, and of several enabled masks on one object the
        // last is used.
        if (node.rect)
            for (std::uint32_t i = node.firstMask; i < node.lastMask; ++i)
                if (rectMasks_[i]->isActiveAndEnabled()) mask = rectMasks_[i];
    }
    // Pushed after this object's own graphics were prepared, so a mask applies to its descendants
    // and not to the object itself.
    if (mask) masks_.push_back(mask);
    // Jumping to a child's `end` lands on its next sibling, past its descendants; each child
    // visits those itself.
    for (std::uint32_t child = index + 1; child < node.end; child = nodes_[child].end)
        Visit(child, alpha, prepare);
    if (mask) masks_.pop_back();
}

void Canvas::SyncRects() {
    KeepListsCurrent();
    masks_.clear();
    const WalkScope walk(walking_);
    Visit(0, 1, false);
}

const std::vector<Graphic*>& Canvas::PrepareDraws() {
    // Must come before WalkScope, since the lists refuse to rebuild while a walk is marked.
    KeepListsCurrent();
    draws_.clear();
    // A walk that ended in an exception can leave masks pushed, so the stack is emptied here.
    masks_.clear();
    {
        const WalkScope walk(walking_);
        Visit(0, 1, true);
    }
    return draws_;
}

const std::vector<Canvas*>& Canvas::rootCanvases() {
    static std::vector<Canvas*> roots;
    // The returned list is shared and refilled by the next call, so callers must not hold on to
    // it.
    roots.clear();
    for (Canvas* c : enabledCanvases())
        if (c->isRootCanvas()) roots.push_back(c);
    return roots;
}

// Equal sorting orders keep the order of enabling, because a swap needs a strictly smaller one: 3,
// 1, 1 becomes 1, 1, 3 without exchanging the two ones.
void Canvas::DrawOverlays() {
    Graphics* graphics = Graphics::main();
    if (!graphics) return;
    UI::RunPendingLayouts();
    static std::vector<Canvas*> overlays;
    overlays.clear();
    for (Canvas* c : rootCanvases())
        if (c->drawsAsOverlay()) overlays.push_back(c);
    // A handful of canvases, sorted by stable insertion: std::stable_sort allocates a buffer every frame.
    for (std::size_t i = 1; i < overlays.size(); ++i)
        for (std::size_t j = i; j > 0 && overlays[j]->sortingOrder() < overlays[j - 1]->sortingOrder(); --j)
            std::swap(overlays[j], overlays[j - 1]);
    const float width = static_cast<float>(Display::width());
    const float height = static_cast<float>(Display::height());
    if (!(width > 0 && height > 0)) return;
    const Matrix4x4 view = Matrix4x4::Identity();
    // Maps world units straight to pixels across the display, matching the overlay placement in
    // Refresh; the wide depth range leaves room for graphics moved or turned out of the plane.
    const Matrix4x4 projection = Matrix4x4::Ortho(0, width, 0, height, -100000.0f, 100000.0f);
    for (Canvas* canvas : overlays) {
        canvas->Refresh();
        for (const Graphic* graphic : canvas->PrepareDraws()) {
            const Material& material = *graphic->material();
            const Matrix4x4& model = graphic->transform()->localToWorldMatrix();
            // Submesh i is drawn with texture i, so the texture list sets how many draws a graphic
            // gets.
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
    // Grows from the first corner, so the box encloses nothing beyond the four corners.
    Bounds b(corners[0], {});
    for (const Vector3& c : corners) b.Encapsulate(c);
    return b;
}

void Canvas::CollectDraws(std::vector<DrawCall>& out) {
    // Overlays are drawn by DrawOverlays, and a nested canvas's graphics come out of its root's
    // walk; collecting either here would draw them twice.
    if (drawsAsOverlay() || !isRootCanvas()) return;
    UI::RunPendingLayouts();
    Refresh();
    for (const Graphic* graphic : PrepareDraws()) {
        for (size_t i = 0; i < graphic->textures().size(); ++i) {
            DrawCall d;
            // The draw call borrows the mesh, material and texture by raw pointer, so the graphic
            // must keep them alive until the call has been drawn.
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
