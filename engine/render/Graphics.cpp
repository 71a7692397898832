/*
 * Draws frames by turning cameras into passes on the render device: each camera culls renderers by
 * layer and frustum, collects and sorts their draw calls, submits them, then runs its post-render
 * handlers and image effect. Overlay handlers draw last, in a pass of their own. inPass_ ties
 * these together: DrawMeshNow needs it set, while RenderCamera and Blit refuse to run under it.
 * The camera, draw and sort vectors are members so that their capacity carries over between
 * frames.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/device/RenderDevice.h"
#include "engine/render/device/RenderPass.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Queues up to and including this one sort as opaque, higher ones as transparent.
constexpr int kLastOpaqueQueue = 2500;

// The order std::stable_sort gives, without its temporary buffer (a heap allocation per call): runs of
// 16 put in order by insertion, then merged pairwise through `spare`. Both steps keep equal items in
// their order.
template <typename T, typename Before>
void StableSortWithSpare(std::vector<T>& items, std::vector<T>& spare, Before before) {
    constexpr std::size_t kRun = 16;
    const std::size_t n = items.size();
    for (std::size_t begin = 0; begin < n; begin += kRun) {
        const std::size_t end = std::min(begin + kRun, n);
        // An item moves left only while it sorts strictly before its neighbour, so equal items
        // never pass each other.
        for (std::size_t i = begin + 1; i < end; ++i)
            for (std::size_t j = i; j > begin && before(items[j], items[j - 1]); --j)
                std::swap(items[j], items[j - 1]);
    }
    if (n <= kRun) return;
    // The merge assigns to existing elements, so `spare` needs n of them, not just the capacity.
    spare.resize(n);
    // Each round merges neighbouring runs into `spare` and swaps the vectors, so the result ends
    // in `items` after any number of rounds. With 40 items, the first round merges 0-15 with 16-31
    // and carries 32-39 over alone; the second merges 0-31 with 32-39.
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t begin = 0; begin < n; begin += 2 * width) {
            const std::size_t middle = std::min(begin + width, n);
            const std::size_t end = std::min(begin + 2 * width, n);
            std::merge(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(begin)),
                       std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(middle)),
                       std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(middle)),
                       std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(end)),
                       spare.begin() + static_cast<std::ptrdiff_t>(begin), before);
        }
        items.swap(spare);
    }
}

// The six planes of a view, each as (a, b, c, d) with the inside where ax + by + cz + d >= 0.
struct Frustum {
    std::array<Vector4, 6> planes;

    explicit Frustum(const Matrix4x4& m) {
        auto row = [&m](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // Clip space keeps a point when x, y and z each lie between -w and w. Row 0 yields x and
        // row 3 yields w, so x >= -w becomes (r3 + r0) applied to the point >= 0, and the others
        // follow alike. The planes are not normalised; Intersects uses only the sign.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }

    bool Intersects(const Bounds& b) const {
        const Vector3 lo = b.min();
        const Vector3 hi = b.max();
        for (const Vector4& p : planes) {
            // The corner furthest along the plane's normal: when even that one is outside, the
            // whole box is. A box beyond the view that no single plane rules out still passes,
            // which costs a draw but loses nothing visible.
            const Vector3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
        }
        return true;
    }
};

float SortDistance(float d) {
    // NaN compares false with everything, which would break the consistent ordering the merge
    // relies on.
    return std::isnan(d) ? 0.0f : d;
}

}  // namespace

Graphics::Graphics(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine), device_(std::move(device)) {
    assert(!main_ && "Graphics: only one may exist at a time");
    assert(device_ && "Graphics: needs a render device");
    main_ = this;
    // Keyed by this object, so the destructor can take out this very handler before its captured
    // pointer goes stale.
    engine_.onRender += Handler<>::Keyed(HandlerKey(this), [this] {
        if (drawsEveryFrame_) RenderFrame();
    });
}

Graphics::~Graphics() {
    engine_.onRender.Remove(HandlerKey(this));
    main_ = nullptr;
}

// Opaque draws go first, by queue and then front to back, so near surfaces can hide far ones
// early; sorting layer and order do not count for them. Transparent draws go by layer, order and
// queue, then back to front for blending: of two otherwise equal ones at distances 3 and 8, the
// one at 8 draws first. Full ties answer false both ways and keep the order they were collected
// in.
bool Graphics::DrawsBefore(const DrawCall& a, const DrawCall& b) {
    const bool aTransparent = a.renderQueue > kLastOpaqueQueue;
    const bool bTransparent = b.renderQueue > kLastOpaqueQueue;
    if (aTransparent != bTransparent) return !aTransparent;
    if (!aTransparent) {
        if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
        return SortDistance(a.distance) < SortDistance(b.distance);
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    return SortDistance(a.distance) > SortDistance(b.distance);
}

void Graphics::RenderFrame() {
    device_->BeginFrame(Display::width(), Display::height());
    // Sorted as a copy, because the shared list must stay in the order of enabling, which main()
    // depends on.
    cameras_ = Camera::allCameras();
    // A handful of cameras: in order by insertion, equal depths as listed (std::stable_sort allocates).
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth() < cameras_[j - 1]->depth(); --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    for (Camera* camera : cameras_) RenderCamera(*camera);

    if (!onRenderOverlay.Empty()) {
        RenderPass pass;
        pass.width = Display::width();
        pass.height = Display::height();
        device_->BeginPass(pass);
        inPass_ = true;
        // A std::exception that leaves the handlers is logged here, so the flag clears and both
        // pass and frame still end. Left set, the flag would make later cameras be skipped.
        try {
            onRenderOverlay.Invoke();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        inPass_ = false;
        device_->EndPass();
    }
    device_->EndFrame();
}

void Graphics::RenderCamera(Camera& camera) {
    // A handler that calls Camera::Render arrives here with the outer pass still open; going on
    // would nest passes and overwrite draws_, which both calls share.
    if (inPass_) {
        Log::Error("Graphics: a camera cannot render while another pass draws; skipped");
        return;
    }
    RenderPass pass;
    pass.camera = &camera;
    pass.target = camera.targetTexture().get();
    pass.width = camera.pixelWidth();
    pass.height = camera.pixelHeight();
    pass.clear = camera.clearFlags();
    pass.background = camera.backgroundColor();
    if (pass.width <= 0 || pass.height <= 0) return;

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    const Frustum frustum(projection * view);
    const int mask = camera.cullingMask();

    draws_.clear();
    for (Renderer* renderer : Renderer::all()) {
        const int layer = renderer->sceneObject()->layer();
        // The range check comes before the shift, so a layer outside 0 to 31 is not drawn whatever
        // the mask.
        if (layer < 0 || layer > 31 || !(mask & (1 << layer))) continue;
        const Bounds bounds = renderer->bounds();
        if (!frustum.Intersects(bounds)) continue;
        // A renderer may add several draws or none; those from `first` on are its own and get its
        // shared sort values below.
        const size_t first = draws_.size();
        renderer->CollectDraws(draws_);
        const int sortingLayer = SortingLayers::ValueOf(renderer->sortingLayerID());
        // View space looks down -z, so the negated z is the distance in front of the camera. It is
        // measured to the centre of the bounds, once for all of the renderer's draws.
        const float distance = -view.MultiplyPoint3x4(bounds.center).z;
        for (size_t i = first; i < draws_.size(); ++i) {
            DrawCall& d = draws_[i];
            d.renderer = renderer;
            d.renderQueue = d.material->renderQueue();
            d.sortingLayer = sortingLayer;
            d.sortingOrder = renderer->sortingOrder();
            d.distance = distance;
        }
    }
    StableSortWithSpare(draws_, sortSpare_, DrawsBefore);

    device_->BeginPass(pass);
    inPass_ = true;
    for (DrawCall& d : draws_) {
        d.view = view;
        d.projection = projection;
        device_->Draw(d);
    }
    if (!camera.onPostRender.Empty()) {
        try {
            camera.onPostRender.Invoke();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    inPass_ = false;
    device_->EndPass();

    // Only after EndPass, since the effect copies the finished picture and opens a pass of its
    // own.
    if (const std::shared_ptr<Material>& effect = camera.imageEffect()) ApplyImageEffect(*effect, pass);
}

void Graphics::ApplyImageEffect(const Material& effect, const RenderPass& drawn) {
    if (!effect.shader()) return;
    // One copy serves all cameras and is remade when the size differs, so effects on pictures of
    // different sizes remake it at each change.
    if (!effectCopy_ || effectCopy_->width() != drawn.width || effectCopy_->height() != drawn.height) {
        effectCopy_ = RenderTarget::Create(drawn.width, drawn.height, 0);
        effectCopy_->SetName("Image effect copy");
    }
    if (!fullScreenQuad_) {
        fullScreenQuad_ = Mesh::Create("Full-screen quad");
        fullScreenQuad_->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
        fullScreenQuad_->SetUVs(0, std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        fullScreenQuad_->SetTriangles({0, 1, 2, 0, 2, 3});
    }
    // A shader cannot dependably read the picture it is drawing into, so the material reads this
    // copy instead.
    device_->CopyToTarget(drawn.target, *effectCopy_);

    RenderPass back = drawn;
    back.clear = CameraClearFlags::Nothing;
    device_->BeginPass(back);
    DrawCall d;
    d.mesh = fullScreenQuad_.get();
    d.material = &effect;
    d.mainTexture = effectCopy_->texture().get();
    d.renderQueue = effect.renderQueue();
    d.depth = false;
    device_->Draw(d);
    device_->EndPass();
}

void Graphics::DrawMeshNow(const Mesh& mesh, int subMesh, const Material& material,
                           const MaterialPropertyBlock* block, const Matrix4x4& model, const Matrix4x4& view,
                           const Matrix4x4& projection, const Texture* mainTexture) {
    assert(inPass_ && "Graphics::DrawMeshNow: only inside a pass (the overlay handlers)");
    // With asserts compiled out, a call outside a pass is dropped here before it reaches the
    // device.
    if (!inPass_) return;
    DrawCall d;
    d.mesh = &mesh;
    d.subMesh = subMesh;
    d.material = &material;
    d.block = block;
    d.mainTexture = mainTexture;
    d.model = model;
    d.view = view;
    d.projection = projection;
    d.renderQueue = material.renderQueue();
    device_->Draw(d);
}

void Graphics::Blit(const Texture& source, RenderTarget& target) {
    if (inPass_) {
        Log::Error("Graphics: cannot blit while a pass draws; skipped");
        return;
    }
    device_->Blit(source, target);
}

std::shared_ptr<Texture> Graphics::CaptureScreenshot() {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels = device_->ReadPixels(nullptr, width, height);
    auto texture = Texture::FromPixels(width, height, std::move(pixels));
    // Pixels that make no texture fall back to an unnamed one of size 0 x 0.
    if (!texture) return Texture::Create(0, 0);
    texture->SetName("Screenshot");
    return texture;
}

}  // namespace engine
